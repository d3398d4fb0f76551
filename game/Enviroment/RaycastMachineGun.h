#pragma once
#include "Enviroment/RaycastWeapon.h"

namespace Enemies {
class EnemyBase;
}

namespace Enviroment {

// On a gun part's model: looks straight down the course and shoots the enemy it meets, a
// unit of damage a shot; its effect shows while it shoots.
class RaycastMachineGun : public RaycastWeapon {
public:
    SCRAPDASH_TYPE_NAME("RaycastMachineGun");

    Enemies::EnemyBase* Target() const { return _enemy.Get(); }

private:
    glm::vec3 RayDirection() const override;
    bool TakeTarget(Engine::Node& node) override;
    bool TargetAlive() const override;
    void HitTarget() override;
    void ForgetTarget() override { _enemy.Reset(); }
    void OnShootingBegin() override { ActiveFx(); }
    void OnShootingEnd() override { DeactiveFx(); }

    Engine::Ref<Enemies::EnemyBase> _enemy;
};

}  // namespace Enviroment
