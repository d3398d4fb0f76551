#pragma once
#include <string>

#include "engine/Animation/AnimationEventReceiver.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Enemies {

class EnemyBase;

// On the monster's animated model: passes the attack's strike event "Hit" to its enemy.
class EnemyAnimation : public Engine::Component, public Engine::Animation::AnimationEventReceiver {
public:
    SCRAPDASH_TYPE_NAME("EnemyAnimation");

    void Describe(Engine::Fields& f) override;
    void OnAnimationEvent(const std::string& name) override {
        if (name == "Hit") Hit();
    }

private:
    void Hit();

    Engine::Ref<EnemyBase> _enemy;
};

}  // namespace Enemies
