#include "Enviroment/RaycastMachineGun.h"

#include "Enemies/EnemyBase.h"

namespace Enviroment {

// Straight ahead along the course, whatever the part's turn.
glm::vec3 RaycastMachineGun::RayDirection() const { return {0.0f, 0.0f, 1.0f}; }

bool RaycastMachineGun::TakeTarget(Engine::Node& node) {
    auto* enemy = node.GetComponent<Enemies::EnemyBase>();
    if (!enemy || _enemy == enemy) return false;
    _enemy = enemy;
    return true;
}

bool RaycastMachineGun::TargetAlive() const { return _enemy && !_enemy->IsDie(); }

void RaycastMachineGun::HitTarget() { _enemy->SetDamage(1); }

}  // namespace Enviroment
