#include "Enviroment/RaycastHydrant.h"

#include "Obstacles/ObstacleFire.h"
#include "engine/Core/Runtime.h"

namespace Enviroment {

void RaycastHydrant::Describe(Engine::Fields& f) {
    f("_distance", _distance)("_layerMask", _layerMask)("_rayPoint", _rayPoint)(
        "_cooldown", _cooldown)("_fx", _fx);
}

void RaycastHydrant::OnStart() {
    GetRuntime().EveryPhysicsStep().Subscribe([this](const auto&) { Raycasting(); }).TiedTo(*this);
    ActiveFx();
}

void RaycastHydrant::Raycasting() {
    // A hydrant lying in the tray (its model hidden) aims at nothing.
    if (!GetNode().ActiveInHierarchy()) return;
    const glm::vec3 origin = _rayPoint ? _rayPoint->Position() : GetNode().Position();
    // Along the hydrant's own axis: it turns with the part.
    auto hit = Engine::Physics::Raycast(GetRuntime(), origin, GetNode().Forward(), _distance,
                                        _layerMask, Engine::Physics::TriggerQuery::Collide);
    if (!hit) return;
    _raycastHit = *hit;
    GetEnemy(_raycastHit.node.Get());
}

void RaycastHydrant::GetEnemy(Engine::Node* node) {
    auto* fire = node ? node->GetComponent<Obstacles::ObstacleFire>() : nullptr;
    if (!fire || _fire == fire) return;
    _fire = fire;
    if (!fire->IsDie()) StartRoutine(Shooting());
}

Engine::Reactive::FrameRoutine RaycastHydrant::Shooting() {
    float timer = 0.0f;
    while (_fire && !_fire->IsDie() && GetNode().ActiveInHierarchy()) {
        timer += GetRuntime().GetTime().deltaTime;
        if (timer > _cooldown) {
            _fire->SetDamage();
            timer = 0.0f;
        }
        co_await Engine::Reactive::NextFrame{};
    }
    if (!GetNode().ActiveInHierarchy()) _fire.Reset();
}

void RaycastHydrant::ActiveFx() {
    for (auto& fx : _fx)
        if (fx && !fx->ActiveInHierarchy()) fx->SetActive(true);
}

void RaycastHydrant::DeactiveFx() {
    for (auto& fx : _fx)
        if (fx && fx->ActiveInHierarchy()) fx->SetActive(false);
}

}  // namespace Enviroment
