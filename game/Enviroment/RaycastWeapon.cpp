#include "Enviroment/RaycastWeapon.h"

#include "engine/Audio/Mixer.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace Enviroment {

void RaycastWeapon::Describe(Engine::Fields& f) {
    f("_distance", _distance)("_layerMask", _layerMask)("_rayPoint", _rayPoint)(
        "_cooldown", _cooldown)("_fx", _fx)("_shotSound", _shotSound);
}

void RaycastWeapon::OnStart() {
    GetRuntime().EveryPhysicsStep().Subscribe(*this, [this](const auto&) { Raycasting(); });
}

void RaycastWeapon::Raycasting() {
    // A weapon lying in the tray (its model hidden) aims at nothing: it would take the
    // target and never shoot it once placed.
    if (!GetNode().ActiveInHierarchy()) return;
    const glm::vec3 origin = _rayPoint ? _rayPoint->Position() : GetNode().Position();
    auto hit = Engine::Physics::Raycast(GetRuntime(), origin, RayDirection(), _distance, _layerMask,
                                        Engine::Physics::TriggerQuery::Collide);
    if (!hit) return;
    _raycastHit = *hit;
    GetEnemy(_raycastHit.node.Get());
}

void RaycastWeapon::GetEnemy(Engine::Node* node) {
    if (!node || !TakeTarget(*node)) return;
    if (TargetAlive()) StartRoutine(Shooting());
}

Engine::Reactive::FrameRoutine RaycastWeapon::Shooting() {
    float timer = 0.0f;
    OnShootingBegin();
    // The current target is read afresh each step.
    while (TargetAlive() && GetNode().ActiveInHierarchy()) {
        timer += GetRuntime().GetTime().deltaTime;
        if (timer > _cooldown) {
            Engine::Audio::Mixer::PlayOneShot(*this, _shotSound.Get());
            HitTarget();
            timer = 0.0f;
        }
        co_await Engine::Reactive::NextFrame{};
    }
    // Taken off the car: once it is back it may aim at the same target again.
    if (!GetNode().ActiveInHierarchy()) ForgetTarget();
    OnShootingEnd();
}

void RaycastWeapon::ActiveFx() {
    for (auto& fx : _fx)
        if (fx && !fx->ActiveInHierarchy()) fx->SetActive(true);
}

void RaycastWeapon::DeactiveFx() {
    for (auto& fx : _fx)
        if (fx && fx->ActiveInHierarchy()) fx->SetActive(false);
}

}  // namespace Enviroment
