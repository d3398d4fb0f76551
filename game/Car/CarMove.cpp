/*
 * Drives the car by writing its body's velocity. RUN frees the body and subscribes Move to the
 * physics steps, and STOP_GAME ends that subscription and lets a per-frame routine fade the
 * velocity out. The driving step and the routine write the same velocity, so one has to end before
 * the other starts. The canMove flag also holds Move back when another component calls it
 * directly.
 */
#include "Car/CarMove.h"

#include <algorithm>
#include <cmath>

#include "Core/Notify/GameMessages.h"
#include "New/Detail/Detail3D.h"
#include "New/Inventory/GridInventory.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Physics/PhysicsWorld.h"

namespace Car {

using Core::Notify::GameMessages;
using Core::Notify::StateGame;

namespace {

// `from` moved towards `to` by at most `maxDelta`, in a straight line.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxDelta) {
    const glm::vec3 delta = to - from;
    const float distance = glm::length(delta);
    // The zero test matters when maxDelta is negative: without it, equal points would divide zero
    // by zero.
    if (distance <= maxDelta || distance == 0.0f) return to;
    return from + delta / distance * maxDelta;
}

}  // namespace

void CarMove::Describe(Engine::Fields& f) {
    f("_inventory", _inventory)("_rb", _rb)("_speed", _speed)("_rotationSpeed", _rotationSpeed);
    f("_stopTime", _stopTime)("canMove", canMove);
    f("_engineSound", _engineSound)("_enginePitch", _enginePitch)("_enginePitchPerSpeed",
                                                                  _enginePitchPerSpeed);
}

void CarMove::OnCreate() {
    _world = Engine::Physics::PhysicsWorld::Of(GetRuntime());
}

void CarMove::OnStart() {
    GameMessages::Receive(GetRuntime(), StateGame::RUN).Subscribe(*this, [this](const auto&) {
        StartGame();
    });
    GameMessages::Receive(GetRuntime(), StateGame::STOP_GAME).Subscribe(*this, [this](const auto&) {
        // The drive ends first, or its next step would pull the velocity back up during the
        // braking.
        _drive.End();
        StartRoutine(Stopping());
    });
}

void CarMove::StartGame() {
    canMove = true;
    // This stands before the early return, so a repeated RUN still frees the body and sets
    // canMove.
    if (_rb && _rb->IsKinematic()) _rb->SetKinematic(false);
    // A second RUN must not drive the car twice per step.
    if (!_drive.IsEnded()) return;
    if (_engineSound) _engineSound->Play();
    _drive = GetRuntime().EveryPhysicsStep().Subscribe(*this, [this](const auto&) { Move(); });
}

void CarMove::Move() {
    if (!canMove) return;
    // The clamp is stored, not just applied: a _speed of -2 becomes 0 here, so a later AddSpeed(5)
    // gives 5, not 3.
    if (_speed < 0.0f) _speed = 0.0f;
    if (!_rb) return;
    const float step = GetRuntime().GetTime().fixedDeltaTime;
    const glm::vec3 gravity = _world ? _world->Gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
    // Straight along the world's forward axis, whatever way the car faces.
    const glm::vec3 target(0.0f, 0.0f, _speed);
    // The target has no sideways or vertical part, so this also damps drift and falling; the
    // gravity added below offsets the latter. With a step of 0.02 and _speed 10, a resting car
    // gains 0.6 forward, then about 0.59 downward under a gravity of 9.81.
    glm::vec3 v = MoveTowards(_rb->Velocity(), target, kAcceleration * step);
    v += gravity * (kExtraGravitySteps * step);
    _rb->SetVelocity(v);
    FollowEngine(v.z);
}

void CarMove::FollowEngine(float speed) {
    if (_engineSound) _engineSound->SetPitch(_enginePitch + _enginePitchPerSpeed * std::abs(speed));
}

// Replaces _speed with a fresh sum, so earlier AddSpeed and DecSpeed changes are lost. Without a
// grid the speed becomes 0.
void CarMove::RefreshSpeed() {
    float sum = 0.0f;
    if (_inventory) {
        for (const auto& row : _inventory->items)
            for (const auto& ref : row) {
                const New::Inventory::Cell* cell = ref.Get();
                const New::Detail::Detail* detail = cell ? cell->detail.Get() : nullptr;
                if (!detail || !detail->DetailData || !detail->Detail3D) continue;
                if (detail->Detail3D->GetNode().ActiveInHierarchy())
                    sum += detail->DetailData->Speed();
            }
    }
    _speed = sum;
}

Engine::Reactive::FrameRoutine CarMove::Stopping() {
    canMove = false;
    const glm::vec3 start = _rb ? _rb->Velocity() : glm::vec3(0.0f);
    float t = 0.0f;
    // A _stopTime of 0 skips the loop, which also avoids dividing by it. With 2 seconds, half a
    // second in leaves 0.75 of the starting velocity. The body is tested again after each wait.
    while (t < _stopTime && _rb) {
        _rb->SetVelocity(start * (1.0f - std::clamp(t / _stopTime, 0.0f, 1.0f)));
        FollowEngine(_rb->Velocity().z);
        co_await Engine::Reactive::NextFrame{};
        t += GetRuntime().GetTime().deltaTime;
    }
    if (_rb) _rb->SetVelocity(glm::vec3(0.0f));
    if (_engineSound) _engineSound->Stop();
}

}  // namespace Car
