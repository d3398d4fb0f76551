#pragma once
#include <cstdint>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Raycast.h"
#include "engine/Reactive/FrameRoutine.h"

namespace Enemies {
class EnemyBase;
}

namespace Enviroment {

// On a gun part's model: looks straight down the course once per physics step and shoots
// the enemy it meets, a unit of damage each time more than the cooldown has passed.
class RaycastMachineGun : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("RaycastMachineGun");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

    Enemies::EnemyBase* Target() const { return _enemy.Get(); }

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
    Engine::Ref<Enemies::EnemyBase> _enemy;
    float _cooldown = 0.5f;
    std::vector<Engine::Ref<Engine::Node>> _fx;
};

}  // namespace Enviroment
