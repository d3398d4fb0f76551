#pragma once
#include <glm/glm.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/Subscription.h"

namespace UI {

// Spins its node continuously in its own space (a glow, a spinner): each frame by
// dirOfRotation × _speed × 50 × frame length degrees, Euler angles applied z, x, then y.
class RotateUI : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("RotateUI");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;
    void OnEnable() override;

    glm::vec3 dirOfRotation{0.0f};

private:
    void Rotate();

    float _speed = 1.0f;
    static constexpr float _additionalSpeed = 50.0f;
    Engine::Ref<Engine::Node> _transform;
    // One spin per frame however often the node is enabled again.
    Engine::Reactive::Subscription _spin;
};

}  // namespace UI
