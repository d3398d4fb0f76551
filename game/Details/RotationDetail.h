#pragma once
#include <glm/glm.hpp>

#include "engine/Core/Component.h"
#include "engine/Reactive/SubscriptionBag.h"

namespace Details {

// Spins a node of a part's model from its start step until the run stops.
class RotationDetail : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("RotationDetail");

    static constexpr float _additionalSpeed = 50.0f;

    void Describe(Engine::Fields& f) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override { _disposable.End(); }

    glm::vec3 dirOfRotation{0.0f};

private:
    void StartMove();
    void Rotate();

    float _speed = 1.0f;
    Engine::Ref<Engine::Node> _transform;
    bool _isInit = false;
    Engine::Reactive::SubscriptionBag _disposable;
};

}  // namespace Details
