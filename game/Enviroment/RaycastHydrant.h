#pragma once
#include <cstdint>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Raycast.h"
#include "engine/Reactive/FrameRoutine.h"

namespace Obstacles {
class ObstacleFire;
}

namespace Enviroment {

// On the hydrant part's model: looks along its own axis once per physics step and hoses
// the fire it meets, one hit each time more than the cooldown has passed. Its water
// effect is on from the start.
class RaycastHydrant : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("RaycastHydrant");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

    Obstacles::ObstacleFire* Target() const { return _fire.Get(); }

private:
    void Raycasting();
    void GetEnemy(Engine::Node* node);
    Engine::Reactive::FrameRoutine Shooting();
    void ActiveFx();
    void DeactiveFx();

    Engine::Physics::RaycastHit _raycastHit;
    float _distance = 10.0f;
    uint32_t _layerMask = Engine::Physics::AllLayers;
    Engine::Ref<Engine::Node> _rayPoint;
    Engine::Ref<Obstacles::ObstacleFire> _fire;
    float _cooldown = 0.5f;
    std::vector<Engine::Ref<Engine::Node>> _fx;
};

}  // namespace Enviroment
