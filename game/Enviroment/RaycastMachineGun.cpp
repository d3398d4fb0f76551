#include "Enviroment/RaycastMachineGun.h"

#include "Enemies/EnemyBase.h"
#include "engine/Core/Runtime.h"

namespace Enviroment {

void RaycastMachineGun::Describe(Engine::Fields& f) {
    f("_distance", _distance)("_layerMask", _layerMask)("_rayPoint", _rayPoint)(
        "_cooldown", _cooldown)("_fx", _fx);
}

void RaycastMachineGun::OnStart() {
    GetRuntime().EveryPhysicsStep().Subscribe([this](const auto&) { Raycasting(); }).TiedTo(*this);
}

void RaycastMachineGun::Raycasting() {
    // A gun lying in the tray (its model hidden) aims at nothing: it would take the enemy
    // as its target and never shoot it once placed.
    if (!GetNode().ActiveInHierarchy()) return;
    const glm::vec3 origin = _rayPoint ? _rayPoint->Position() : GetNode().Position();
    // Straight ahead along the course, whatever the part's turn.
    auto hit = Engine::Physics::Raycast(GetRuntime(), origin, {0.0f, 0.0f, 1.0f}, _distance,
                                        _layerMask, Engine::Physics::TriggerQuery::Collide);
    if (!hit) return;
    _raycastHit = *hit;
    GetEnemy(_raycastHit.node.Get());
}

void RaycastMachineGun::GetEnemy(Engine::Node* node) {
    auto* enemy = node ? node->GetComponent<Enemies::EnemyBase>() : nullptr;
    if (!enemy || _enemy == enemy) return;
    _enemy = enemy;
    if (!enemy->IsDie()) StartRoutine(Shooting());
}

Engine::Reactive::FrameRoutine RaycastMachineGun::Shooting() {
    float timer = 0.0f;
    ActiveFx();
    // The current target is read afresh each step; a removed one counts as dead.
    while (_enemy && !_enemy->IsDie() && GetNode().ActiveInHierarchy()) {
        timer += GetRuntime().GetTime().deltaTime;
        if (timer > _cooldown) {
            _enemy->SetDamage(1);
            timer = 0.0f;
        }
        co_await Engine::Reactive::NextFrame{};
    }
    // Taken off the car: once it is back it may aim at the same enemy again.
    if (!GetNode().ActiveInHierarchy()) _enemy.Reset();
    DeactiveFx();
}

void RaycastMachineGun::ActiveFx() {
    for (auto& fx : _fx)
        if (fx && !fx->ActiveInHierarchy()) fx->SetActive(true);
}

void RaycastMachineGun::DeactiveFx() {
    for (auto& fx : _fx)
        if (fx && fx->ActiveInHierarchy()) fx->SetActive(false);
}

}  // namespace Enviroment
