#include "Enviroment/RaycastHydrant.h"

#include "Obstacles/ObstacleFire.h"

namespace Enviroment {

void RaycastHydrant::OnStart() {
    RaycastWeapon::OnStart();
    ActiveFx();
}

// Along the hydrant's own axis: it turns with the part.
glm::vec3 RaycastHydrant::RayDirection() const {
    return GetNode().Forward();
}

bool RaycastHydrant::TakeTarget(Engine::Node& node) {
    return TakeOf(node, _fire);
}

bool RaycastHydrant::TargetAlive() const {
    return _fire && !_fire->IsDie();
}

void RaycastHydrant::HitTarget() {
    _fire->SetDamage();
}

}  // namespace Enviroment
