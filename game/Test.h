#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/RigidBody.h"

// Diagnostic: pushes the body on its node along the world's forward axis and turns it back
// to the unrotated pose, each physics step.
class Test : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("Test");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;
    void OnPhysicsStep() override;

    Engine::Ref<Engine::Physics::RigidBody> rb;

private:
    float _rotationSpeed = 0.0f;
    float _speed = 0.0f;
};
