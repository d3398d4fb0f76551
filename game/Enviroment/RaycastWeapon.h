#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Audio/Sound.h"
#include "engine/Core/Component.h"
#include "engine/Core/Node.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Raycast.h"
#include "engine/Reactive/FrameRoutine.h"

namespace Enviroment {

// A weapon part's model: looks ahead once per physics step and, once the ray meets a new
// living target, hits it each time more than the cooldown has passed. The weapons differ
// only in where they look, what they take as a target and how they hit it.
class RaycastWeapon : public Engine::Component {
public:
    void Describe(Engine::Fields& f) override;
    void OnStart() override;

protected:
    virtual glm::vec3 RayDirection() const = 0;
    // Takes the node's target when it is one and not the current one; true when taken.
    virtual bool TakeTarget(Engine::Node& node) = 0;
    // A removed target counts as dead.
    virtual bool TargetAlive() const = 0;
    virtual void HitTarget() = 0;
    virtual void ForgetTarget() = 0;
    virtual void OnShootingBegin() {}
    virtual void OnShootingEnd() {}

    void ActiveFx();
    void DeactiveFx();
    // The node's T becomes `target` when it has one that is not the target already.
    template <class T>
    static bool TakeOf(Engine::Node& node, Engine::Ref<T>& target) {
        T* found = node.GetComponent<T>();
        if (!found || target == found) return false;
        target = found;
        return true;
    }

private:
    void Raycasting();
    void GetEnemy(Engine::Node* node);
    Engine::Reactive::FrameRoutine Shooting();

    Engine::Physics::RaycastHit _raycastHit;
    float _distance = 10.0f;
    uint32_t _layerMask = Engine::Physics::AllLayers;
    Engine::Ref<Engine::Node> _rayPoint;
    float _cooldown = 0.5f;
    std::vector<Engine::Ref<Engine::Node>> _fx;
    // Each shot: the gun's bang, the hydrant's spray.
    Engine::Ref<Engine::Audio::Sound> _shotSound;
};

}  // namespace Enviroment
