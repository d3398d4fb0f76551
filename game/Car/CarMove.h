#pragma once
#include <glm/glm.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/RigidBody.h"
#include "engine/Reactive/FrameRoutine.h"

namespace Engine::Audio {
class AudioSource;
}
namespace Engine::Physics {
class PhysicsWorld;
}
namespace New::Inventory {
class GridInventory;
}

namespace Car {

// Drives the car along the world's forward axis once the run starts, at the sum of the
// speeds of the parts on its grid, and brakes it to rest when the run ends.
class CarMove : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("CarMove");

    // How fast the car's velocity may change, in units per second squared.
    static constexpr float kAcceleration = 30.0f;
    // Extra gravity laid on top of the engine's, in physics steps' worth.
    static constexpr float kExtraGravitySteps = 3.0f;

    void Describe(Engine::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;

    // One driving step; each physics step while the run lasts.
    void Move();
    // Recounts the cruising speed from the grid: parts whose model is shown. Virtual so a
    // test car can count the grid's calls.
    virtual void RefreshSpeed();
    void AddSpeed(float value) { _speed += value; }
    void DecSpeed(float value) { _speed -= value; }
    void SetSpeed(float value) { _speed = value; }
    float Speed() const { return _speed; }

    bool canMove = false;

private:
    void StartGame();
    // The engine's loop runs while the car drives, its pitch following the car's speed.
    void FollowEngine(float speed);
    Engine::Reactive::FrameRoutine Stopping();

    Engine::Ref<New::Inventory::GridInventory> _inventory;
    Engine::Ref<Engine::Physics::RigidBody> _rb;
    float _speed = 0.0f;
    float _rotationSpeed = 0.0f;
    float _stopTime = 0.0f;
    Engine::Ref<Engine::Audio::AudioSource> _engineSound;
    float _enginePitch = 0.8f;
    float _enginePitchPerSpeed = 0.06f;
    Engine::Reactive::Subscription _drive = Engine::Reactive::Subscription::Ended();
    // Looked up once: Move runs every physics step. Null on a runtime without physics.
    const Engine::Physics::PhysicsWorld* _world = nullptr;
};

}  // namespace Car
