/*
 * Turns a contact with one of the node's box colliders into a won run. ContactOwner looks for the
 * car, a Triggered overload drops a missing or dead one, and Win records the result and announces
 * it. _isTriggered and the subscription bag are shared by Win and the STOP_GAME handler, so a
 * finished run cannot be won afterwards.
 */
#include "Core/Finish.h"

#include "Core/ContactOwner.h"
#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/GameMessages.h"
#include "New/Player/Player.h"
#include "Player/PlayerBase.h"
#include "engine/Audio/Mixer.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Physics/BoxCollider.h"

namespace Core {

using Notify::GameMessages;
using Notify::StateGame;

void Finish::Describe(Engine::Fields& f) {
    f("_fx", _fx)("_isTriggered", _isTriggered)("_finishSound", _finishSound);
}

void Finish::OnStart() {
    _data = Managament::DataController(GetRuntime()).GetData();
    if (_data) _data->LevelManager().EndPos = GetNode().Position().z;
    for (auto* collider : GetNode().GetComponents<Engine::Physics::BoxCollider>())
        collider->TriggerEnter().Subscribe(
            {*this, _disposobles}, [this](const Engine::Physics::Contact& contact) {
                // The first construction set's car (the workshop's) wins too.
                if (auto* base = ContactOwner<::Player::PlayerBase>(contact))
                    Triggered(base);
                else
                    Triggered(ContactOwner<New::Player::Player>(contact));
            });
    // A run that has already ended (lost) cannot be won by a car braking over the line:
    // that would be a second STOP_GAME with the opposite result.
    GameMessages::Receive(GetRuntime(), StateGame::STOP_GAME).Subscribe(*this, [this](const auto&) {
        _isTriggered = true;
        _disposobles.End();
    });
}

void Finish::Triggered(New::Player::Player* player) {
    // ContactOwner gives null for a collider that belongs to no car, so such contacts end here.
    if (!player || player->IsDie()) return;
    Win();
}

void Finish::Triggered(::Player::PlayerBase* player) {
    if (!player || player->IsDie()) return;
    Win();
}

void Finish::Win() {
    // Several colliders may report the same car; only the first contact gets past this. A flag set
    // through Describe blocks the win as well.
    if (_isTriggered) return;
    _isTriggered = true;
    _disposobles.End();
    // Set before STOP_GAME goes out, so its receivers can already read the result.
    if (_data) _data->LevelManager().IsWin = true;
    Engine::Audio::Mixer::PlayOneShot(*this, _finishSound.Get());
    GameMessages::Publish(*this, StateGame::STOP_GAME);
    EnableFX();
}

void Finish::EnableFX() {
    for (auto& fx : _fx)
        if (fx) fx->SetActive(true);
}

}  // namespace Core
