#pragma once
#include "Enviroment/RaycastWeapon.h"

namespace Obstacles {
class ObstacleFire;
}

namespace Enviroment {

// On the hydrant part's model: looks along its own axis and hoses the fire it meets. Its
// water effect is on from the start.
class RaycastHydrant : public RaycastWeapon {
public:
    SCRAPDASH_TYPE_NAME("RaycastHydrant");

    void OnStart() override;

    Obstacles::ObstacleFire* Target() const { return _fire.Get(); }

private:
    glm::vec3 RayDirection() const override;
    bool TakeTarget(Engine::Node& node) override;
    bool TargetAlive() const override;
    void HitTarget() override;
    void ForgetTarget() override { _fire.Reset(); }

    Engine::Ref<Obstacles::ObstacleFire> _fire;
};

}  // namespace Enviroment
