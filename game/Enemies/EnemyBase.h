#pragma once
#include <vector>

#include "engine/Animation/AnimationCurve.h"
#include "engine/Animation/AnimationStateMachine.h"
#include "engine/Audio/Sound.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/FrameRoutine.h"
#include "engine/Reactive/SubscriptionBag.h"

namespace Engine::Physics {
class BoxCollider;
}
namespace New::Player {
class Player;
}
namespace Obstacles {
class ObstacleData;
}

namespace Enemies {

// A monster on the course: waits for the car, leaps onto its landing point along an arc and
// attacks; each strike of the attack costs the car a part. Guns wear down its hit points.
class EnemyBase : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("EnemyBase");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

    bool IsDie() const { return _isDie; }
    int Hp() const { return _hp; }
    // One hit by a weapon.
    void SetDamage(int damage);
    // The strike of the attack (the animation's "Hit" event).
    void Hit();

private:
    void Triggered(New::Player::Player* player);
    void SendMessage();
    void ShowFX();
    Engine::Reactive::FrameRoutine Move();

    Engine::Ref<Engine::Animation::AnimationStateMachine> _animator;
    int _hp = 1;
    std::vector<Engine::Ref<Engine::Node>> _hitPoints;
    Engine::Ref<Engine::Node> _hitFX;
    float _destroyTime = 5.0f;
    Engine::Ref<Engine::Physics::BoxCollider> _boxCollider;
    Engine::Ref<Obstacles::ObstacleData> _obstacleData;
    float _moveSpeed = 1.0f;
    Engine::Ref<Engine::Node> _pointToMove;
    Engine::Animation::AnimationCurve _moveCurve;
    float _heigth = 0.0f;
    Engine::Ref<Engine::Audio::Sound> _leapSound;
    Engine::Ref<Engine::Audio::Sound> _strikeSound;
    Engine::Ref<Engine::Audio::Sound> _deathSound;
    bool _isDie = false;
    int _currentIndex = 0;
    // The attack's strikes (its animation's "Hit" events): before each, the part it will
    // cost is marked on the car's grid.
    int _strikes = 2;
    int _struck = 0;
    Engine::Ref<New::Player::Player> _player;
    const int _die = Engine::Animation::AnimationStateMachine::ParameterId("Die");
    const int _hit = Engine::Animation::AnimationStateMachine::ParameterId("Hit");
    Engine::Reactive::SubscriptionBag _disposable;
};

}  // namespace Enemies
