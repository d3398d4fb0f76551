#include "Enviroment/RaycastMachineGun.h"

#include "Enemies/EnemyBase.h"

namespace Enviroment {

// Straight ahead along the course, whatever the part's turn.
glm::vec3 RaycastMachineGun::RayDirection() const {
    return {0.0f, 0.0f, 1.0f};
}

bool RaycastMachineGun::TakeTarget(Engine::Node& node) {
    return TakeOf(node, _enemy);
}

bool RaycastMachineGun::TargetAlive() const {
    return _enemy && !_enemy->IsDie();
}

void RaycastMachineGun::HitTarget() {
    _enemy->SetDamage(1);
}

}  // namespace Enviroment
