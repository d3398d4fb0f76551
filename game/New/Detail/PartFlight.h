#pragma once
#include <glm/glm.hpp>

#include "engine/Core/Component.h"

namespace New::Detail {

// A lost part seen leaving the car: a look-only copy of its model (`PartLook`) thrown up
// and to the side, tumbling, that goes after `_duration` seconds of game time. It has no
// collider, so nothing on the course or the car feels it.
class PartFlight : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("PartFlight");

    void Describe(Engine::Fields& f) override;
    void OnFrame() override;

    // Throws a copy of `model` (a live part model, still where it stood on the car). `side`
    // (+1 or -1) says towards which of the car's sides it flies.
    static PartFlight* Launch(Engine::Runtime& runtime, const Engine::Node& model, float side);

    static constexpr float kDuration = 1.0f;

private:
    glm::vec3 _velocity{0.0f};
    glm::vec3 _spinAxis{1.0f, 0.0f, 0.0f};
    float _spin = 720.0f;  // degrees a second
    float _elapsed = 0.0f;
    float _duration = kDuration;
};

}  // namespace New::Detail
