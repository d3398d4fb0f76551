/*
 * Carries an obstacle from level start to removal. On start it enters itself in the level data by
 * its z position and listens for parts entering its box colliders; while it waits, each frame may
 * mark the part that a touch would cost. The first touch by a living player's car settles the
 * outcome, lifts the mark and calls Die, which derived kinds extend with their own effects.
 */
#include "Obstacles/ObstacleBase.h"

#include <string>

#include "Core/ContactOwner.h"
#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/GameMessages.h"
#include "New/Detail/Detail3D.h"
#include "New/Detail/LossMark.h"
#include "New/Player/Player.h"
#include "Obstacles/ObstacleData.h"
#include "engine/Audio/Mixer.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Physics/BoxCollider.h"

namespace Obstacles {

using Core::Notify::GameMessages;
using Core::Notify::StateGame;

void ObstacleBase::Describe(Engine::Fields& f) {
    f("_obstacleType", _obstacleType)("_obstacleData", _obstacleData);
    f("lifeTimeAfterDie", lifeTimeAfterDie)("money", money)("_isDie", _isDie);
    f("_clearedSound", _clearedSound);
}

void ObstacleBase::OnStart() {
    // Fetched before Register, which enters nothing without it.
    data = Core::Managament::DataController(GetRuntime()).GetData();
    Register();
    for (auto* collider : GetNode().GetComponents<Engine::Physics::BoxCollider>())
        SubscribeParts(collider->TriggerEnter(), &_disposobles);
}

void ObstacleBase::Register() {
    if (!data) return;
    const float z = GetNode().Position().z;
    _registeredZ = z;
    // Emplace keeps the entry already at this z, so a second obstacle at exactly the same z is
    // left out and the kind stored for the first is not overwritten.
    if (!data->LevelManager().Obstacles.emplace(z, _obstacleData).second) {
        GetRuntime().GetLog().Warning("Obstacle " + GetNode().Name() +
                                      ": another obstacle is registered at z " + std::to_string(z) +
                                      "; not entered");
        return;
    }
    data->LevelManager().ObstacleKinds[z] = _obstacleType;
}

void ObstacleBase::SubscribeParts(
    const Engine::Reactive::Observable<Engine::Physics::Contact>& stream,
    Engine::Reactive::SubscriptionBag* bag) {
    auto triggered = [this](const Engine::Physics::Contact& contact) {
        Triggered(Core::ContactOwner<New::Detail::Detail3D>(contact));
    };
    if (bag)
        stream.Subscribe({*this, *bag}, triggered);
    else
        stream.Subscribe(*this, triggered);
}

void ObstacleBase::Triggered(New::Detail::Detail3D* detail) {
    if (!detail || _isDie) return;
    // Ending the bag drops the enter subscriptions, so parts that follow cannot pay again. It
    // happens before the player is checked: a first contact with a missing or dead player uses up
    // the touch too.
    _disposobles.End();
    auto* player = detail->GetNode().GetComponentInParent<New::Player::Player>();
    if (!player || player->IsDie()) return;
    // Read before the damage: the part that touched may be hidden by it.
    if (!player->SetDamage(detail, _obstacleType)) {
        GetRuntime().GetLog().Info("Destroyed: " + GetNode().Name());
        AddMoney();
        PlayCleared();
        GameMessages::Publish(*this, StateGame::DIE);
    }
    _isDie = true;
    // A part marked that the touch did not take stays.
    Unforesee();
    if (data && _registeredZ) data->LevelManager().Decided.insert(*_registeredZ);
    Die();
}

void ObstacleBase::OnFrame() {
    // Past this far beyond the volume, a part marked but never touched is not going; this
    // far ahead of it, no car is half a second away.
    constexpr float kPassed = 3.0f;
    constexpr float kFar = 30.0f;
    if (_isDie || !data || !CostsParts()) return;
    New::Player::Player* player = data->LevelManager().Player.Value().Get();
    if (!player || !player->carTransform) return;
    const float carZ = player->carTransform->Position().z;
    const float z = GetNode().Position().z;
    // Skips the bounds and forecast work while nothing is marked and the car is distant: with the
    // obstacle at z 100, a car at 65 is 35 away and stops here. With a mark set the code goes on,
    // so that the mark can still be lifted.
    if (!_foreseen && (z - carZ > kFar || carZ - z > kFar)) return;
    glm::vec3 lo(0.0f), hi(0.0f);
    if (!Engine::Physics::BoxCollider::WorldBounds(GetNode(), true, lo, hi)) return;
    New::Detail::Detail* part =
        player->ForeseeTouch(lo, hi, _obstacleType, New::Detail::LossMark::Lasting);
    if (part == _foreseen.Get()) return;
    // A forecast that turns empty does not lift the mark at once: with hi.z at 50 the mark holds
    // until the car reaches 53. A different part replaces it straight away.
    if (!part && _foreseen && carZ < hi.z + kPassed) return;
    Unforesee();
    if (!part) return;
    player->MarkLoss(*part);
    _foreseen = part;
}

void ObstacleBase::Unforesee() {
    New::Detail::Detail* part = _foreseen.Get();
    _foreseen.Reset();
    if (!part || !data) return;
    if (New::Player::Player* player = data->LevelManager().Player.Value().Get())
        player->UnmarkLoss(*part);
}

void ObstacleBase::Die() {
    ScheduleRemoval();
}

void ObstacleBase::AddMoney() {
    if (data) data->LevelManager().Money.SetValue(data->LevelManager().Money.Value() + money);
}

void ObstacleBase::PlayCleared() {
    Engine::Audio::Mixer::PlayOneShot(*this, _clearedSound.Get());
}

void ObstacleBase::ScheduleRemoval() {
    // The delay leaves the node in place while the effects of Die play.
    GetRuntime().Destroy(&GetNode(), lifeTimeAfterDie);
}

}  // namespace Obstacles
