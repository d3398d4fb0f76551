/*
 * Runs a monster's encounter with the car. OnStart enters it in the level's obstacle maps and
 * listens on its box colliders; the player's first contact starts the Move leap, whose end
 * triggers the attack animation, and that calls back into Hit to take a part. SetDamage can kill
 * it at any point, after which _isDie blocks both a new leap and further strikes.
 */
#include "Enemies/EnemyBase.h"

#include <algorithm>
#include <string>

#include "Core/ContactOwner.h"
#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/GameMessages.h"
#include "Core/Pool/ObjectPool.h"
#include "Enviroment/PoolObject.h"
#include "New/Player/Player.h"
#include "Obstacles/ObstacleData.h"
#include "engine/Animation/AnimationCurveCodec.h"
#include "engine/Audio/Mixer.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Physics/BoxCollider.h"

namespace Enemies {

using Core::Notify::GameMessages;
using Core::Notify::StateGame;

void EnemyBase::Describe(Engine::Fields& f) {
    f("_animator", _animator)("_hp", _hp)("_hitPoints", _hitPoints)("_hitFX", _hitFX);
    f("_destroyTime", _destroyTime)("_boxCollider", _boxCollider)("_obstacleData", _obstacleData);
    f("_moveSpeed", _moveSpeed)("_pointToMove", _pointToMove)("_moveCurve", _moveCurve)("_heigth",
                                                                                        _heigth);
    f("_isDie", _isDie)("_currentIndex", _currentIndex)("_strikes", _strikes);
    f("_leapSound", _leapSound)("_strikeSound", _strikeSound)("_deathSound", _deathSound);
}

void EnemyBase::OnStart() {
    if (auto* data = Core::Managament::DataController(GetRuntime()).GetData()) {
        const float z = GetNode().Position().z;
        // emplace leaves an entry already at this z untouched, and the kind is written only on
        // success, so the earlier obstacle keeps both its records.
        if (!data->LevelManager().Obstacles.emplace(z, _obstacleData).second)
            GetRuntime().GetLog().Warning("Enemy " + GetNode().Name() +
                                          ": another obstacle is registered at z " +
                                          std::to_string(z) + "; not entered");
        else
            data->LevelManager().ObstacleKinds[z] = Details::ObstacleType::Monster;
    }
    for (auto* collider : GetNode().GetComponents<Engine::Physics::BoxCollider>())
        collider->TriggerEnter().Subscribe(
            {*this, _disposable}, [this](const Engine::Physics::Contact& contact) {
                Triggered(Core::ContactOwner<New::Player::Player>(contact));
            });
}

// Contacts that don't belong to a player are ignored and leave the subscriptions in place. The
// first real one clears them for all the colliders, so the leap starts once.
void EnemyBase::Triggered(New::Player::Player* player) {
    if (!player || _isDie) return;
    _player = player;
    _disposable.Clear();
    Engine::Audio::Mixer::PlayOneShot(*this, _leapSound.Get());
    if (_strikes > 0) player->MarkNextLoss();
    // Guarded by this component: a leap whose enemy is removed ends quietly.
    StartRoutine(Move());
}

// The lift is scaled by progress as well as by the curve: halfway, with _heigth 2 and a curve
// value of 1, the monster is 1 above the straight line, not 2.
Engine::Reactive::FrameRoutine EnemyBase::Move() {
    const glm::vec3 target = _pointToMove ? _pointToMove->Position() : GetNode().Position();
    const glm::vec3 start = GetNode().Position();
    const glm::quat from = GetNode().Rotation();
    const glm::quat to = Engine::Node::EulerToQuat({0.0f, 270.0f, 0.0f});
    float t = 0.0f;
    while (t < _moveSpeed) {
        const float s = t / _moveSpeed;
        const float h = _heigth * _moveCurve.Evaluate(s);
        const float k = std::clamp(s, 0.0f, 1.0f);
        GetNode().SetPosition(start + (target + glm::vec3(0.0f, h, 0.0f) - start) * k);
        // A quaternion and its negative are the same rotation, so the sign is flipped to turn the
        // shorter way; normalize restores the length that lerp loses.
        GetNode().SetRotation(
            glm::normalize(glm::lerp(from, glm::dot(from, to) < 0.0f ? -to : to, k)));
        co_await Engine::Reactive::NextFrame{};
        t += GetRuntime().GetTime().deltaTime;
    }
    // Lands exactly on the target, without any height the curve may still have.
    GetNode().SetPosition(target);
    GetNode().SetRotation(to);
    if (_animator) _animator->SetTrigger(_hit);
}

void EnemyBase::Hit() {
    // A dead monster strikes no more, and a car that has lost already has nothing to pay:
    // another hit would publish the end of the run a second time.
    if (_isDie || !_player || _player->IsDie()) return;
    if (_hitFX) _hitFX->SetActive(true);
    Engine::Audio::Mixer::PlayOneShot(*this, _strikeSound.Get());
    // The part marked may have left the grid since (dragged to the tray): the mark moves to
    // the part this strike takes.
    _player->MarkNextLoss();
    _player->SetDamage();
    // Marks another part only if a strike is still to come: with _strikes at 2, the mark is
    // renewed when _struck becomes 1 and not when it becomes 2.
    if (++_struck < _strikes && !_player->IsDie()) _player->MarkNextLoss();
}

// The first check makes death happen once: 3 hit points less 5 leave -2, and later calls return at
// once. The killing blow still shows its effect.
void EnemyBase::SetDamage(int damage) {
    if (_hp <= 0) return;
    _hp -= damage;
    if (_hp <= 0) {
        _isDie = true;
        // Its strike will not come: the part it would have cost stays.
        if (_player) _player->ClearLossMark();
        if (_animator) _animator->SetBool(_die, true);
        if (_boxCollider) _boxCollider->SetEnabled(false);
        Engine::Audio::Mixer::PlayOneShot(*this, _deathSound.Get());
        SendMessage();
        // Delayed by _destroyTime, so the node is still there for the die state set above.
        GetRuntime().Destroy(&GetNode(), _destroyTime);
    }
    ShowFX();
}

void EnemyBase::SendMessage() {
    GameMessages::Publish(*this, StateGame::DIE);
}

// Takes the hit points in turn, so three of them give 0, 1, 2, 0. The wrap comes before the use,
// which also covers a loaded index past the end, and the index moves on even when the pool returns
// nothing.
void EnemyBase::ShowFX() {
    if (_hitPoints.empty()) return;
    if (_currentIndex >= static_cast<int>(_hitPoints.size())) _currentIndex = 0;
    auto* pool = Core::Pool::ObjectPool<Enviroment::PoolObject>::SharedInstance(GetRuntime());
    Enviroment::PoolObject* fx = pool ? pool->Get() : nullptr;
    if (fx && _hitPoints[_currentIndex])
        fx->GetNode().SetPosition(_hitPoints[_currentIndex]->Position());
    ++_currentIndex;
}

}  // namespace Enemies
