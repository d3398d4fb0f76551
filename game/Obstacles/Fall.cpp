/*
 * Decides whether the car crosses a gap or drops into it. Contacts found at each physics step lead
 * to Triggered, which asks the player whether an attached part counters the gap. If none does, the
 * floor is switched off and a timer ends the run as lost one second later; otherwise the pass is
 * rewarded once. The player reference is looked up on the first contact and kept.
 */
#include "Obstacles/Fall.h"

#include "Core/Managament/Data.h"
#include "Core/Notify/GameMessages.h"
#include "New/Detail/Detail3D.h"
#include "New/Player/Player.h"
#include "engine/Audio/Mixer.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Physics/BoxCollider.h"

namespace Obstacles {

using Core::Notify::GameMessages;
using Core::Notify::StateGame;

void Fall::Describe(Engine::Fields& f) {
    ObstacleBase::Describe(f);
    f("_collider", _collider)("_isTriggered", _isTriggered)("_dropSound", _dropSound);
}

void Fall::OnCreate() {
    // Every part inside the volume at every physics step: the car is checked while over it.
    for (auto* collider : GetNode().GetComponents<Engine::Physics::BoxCollider>())
        SubscribeParts(collider->TriggerStay());
}

void Fall::OnStart() {
    ObstacleBase::OnStart();
    GameMessages::Receive(GetRuntime(), StateGame::STOP_GAME).Subscribe(*this, [this](const auto&) {
        _runOver = true;
    });
}

void Fall::Triggered(New::Detail::Detail3D* detail) {
    if (!detail || IsDie()) return;
    if (!_player) _player = detail->GetNode().GetComponentInParent<New::Player::Player>();
    if (!_player || _player->IsDie()) return;
    if (_player->SetDamage(_obstacleType)) {
        if (_collider) _collider->SetActive(false);
        SetIsDie(true);
        Engine::Audio::Mixer::PlayOneShot(*this, _dropSound.Get());
        GetRuntime().Timer(1.0).Subscribe(*this, [this](const auto&) { SendMessage(); });
        return;
    }
    // Stops a second reward, not the check above: a car that loses its countering part while still
    // over the gap drops after all.
    if (_isTriggered) return;
    AddMoney();
    _isTriggered = true;
    PlayCleared();
    GameMessages::Publish(*this, StateGame::DIE);
}

void Fall::SendMessage() {
    if (_runOver) return;
    if (data) data->LevelManager().IsWin = false;
    GameMessages::Publish(*this, StateGame::STOP_GAME);
}

}  // namespace Obstacles
