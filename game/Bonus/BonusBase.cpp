/*
 * A pickup that waits hidden until the player's car is near, then hands over one part on touch and
 * removes itself. OnStart sets up the flow: a watch on the car's z drives CheckDistance, collider
 * triggers drive Triggered, and a watch on the tray's count drives CheckInventory. The
 * subscriptions are tied to this component.
 */
#include "Bonus/BonusBase.h"

#include <limits>

#include "Core/ContactOwner.h"
#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/GameMessages.h"
#include "New/Inventory/DetailInventory.h"
#include "New/Player/Player.h"
#include "engine/Audio/Mixer.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/RigidBody.h"

namespace Bonus {

using Core::Notify::GameMessages;
using Core::Notify::StateGame;

void BonusBase::Describe(Engine::Fields& f) {
    f("_idDetail", _idDetail)("_rb", _rb)("_fxZones", _fxZones)("_fxTemplates", _fxTemplates)(
        "_isTouch", _isTouch);
    f("_pickupSound", _pickupSound)("_fullSound", _fullSound);
}

// Null until OnStart has stored the data, and whenever the level has no player.
New::Player::Player* BonusBase::CurrentPlayer() const {
    return _data ? _data->LevelManager().Player.Value().Get() : nullptr;
}

void BonusBase::OnStart() {
    _data = Core::Managament::DataController(GetRuntime()).GetData();
    _transform = &GetNode();
    // Hidden before the first look at the car: a pickup that starts within reach shows
    // itself at once instead of being hidden for good after it was released.
    GetNode().SetActive(false);
    GetRuntime()
        .WatchChanges<float>([this] {
            New::Player::Player* player = CurrentPlayer();
            Engine::Node* car = player ? player->carTransform.Get() : nullptr;
            // With no car the distance becomes plus infinity, so CheckDistance leaves the pickup
            // hidden.
            return car ? car->Position().z : -std::numeric_limits<float>::infinity();
        })
        .Subscribe(*this, [this](float z) { CheckDistance(z); });
    // Each box collider gets its own subscription, so one touch can call Triggered several times.
    for (auto* collider : GetNode().GetComponents<Engine::Physics::BoxCollider>())
        collider->TriggerEnter().Subscribe(*this, [this](const Engine::Physics::Contact& contact) {
            Triggered(Core::ContactOwner<New::Player::Player>(contact));
        });
    New::Player::Player* player = CurrentPlayer();
    // Returns from OnStart, so the tray watch must stay the last step.
    if (!player || !player->detailInventory) return;
    Engine::Ref<New::Inventory::DetailInventory> tray = player->detailInventory;
    GetRuntime()
        .WatchChanges<int>([tray] { return tray ? tray->CurrentItems.Value() : 0; })
        .Subscribe(*this, [this, tray](int current) {
            if (tray) CheckInventory(current, tray->MaxItems());
        });
}

void BonusBase::CheckDistance(float value) {
    // Measured along z and without a sign check, so a car already past also counts as near. With a
    // maximum of 50 and a pickup at z 120, it stays hidden at car z 60 and appears at 70.
    if (GetNode().Position().z - value > _maxDistance) return;
    if (_rb && !_rb->IsKinematic()) return;
    // Shown once: afterwards the body is no longer kinematic.
    GetNode().SetActive(true);
    if (_rb) _rb->SetKinematic(false);
}

void BonusBase::CheckInventory(int current, int max) {
    // Zone 0 stands for a full tray, zone 1 for room left: 5 of 5 turns zone 0 on and zone 1 off.
    // The effect templates use the opposite order, 0 for a pickup and 1 for no room.
    const int show = current == max ? 0 : 1;
    Engine::Node* on = _fxZones[show].Get();
    Engine::Node* off = _fxZones[1 - show].Get();
    if (on && on->ActiveInHierarchy()) return;
    if (on) on->SetActive(true);
    if (off) off->SetActive(false);
}

void BonusBase::Triggered(New::Player::Player* player) {
    // Two parts of the car in one step: only the first counts.
    if (!player || _isTouch) return;
    _isTouch = true;
    New::Inventory::DetailInventory* tray = player->detailInventory.Get();
    // Room is checked before CreateDetail, so no part is made for a full tray.
    if (tray && tray->CanAdd()) {
        if (_data && _data->LevelManager().IsTutor) SendMessage();
        CreateFx(0);
        Engine::Audio::Mixer::PlayOneShot(*this, _pickupSound.Get());
        if (New::Detail::Detail* part = player->CreateDetail(_idDetail)) tray->Add(part);
    } else {
        CreateFx(1);
        Engine::Audio::Mixer::PlayOneShot(*this, _fullSound.Get());
    }
    // Reached in both branches: a pickup touched with a full tray is gone as well.
    GetRuntime().Destroy(&GetNode());
}

void BonusBase::CreateFx(int index) {
    Engine::NodeTemplate* tmpl = _fxTemplates[static_cast<size_t>(index)].Get();
    if (!tmpl) return;
    const glm::vec3 at = GetNode().Position();
    if (Engine::Node* fx = GetRuntime().Instantiate(*tmpl)) {
        fx->SetPosition(at);
        // The identity rotation, as glm::quat takes w first; the effect does not inherit the
        // pickup's tilt.
        fx->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void BonusBase::SendMessage() {
    GameMessages::Publish(*this, StateGame::PICKUP);
}

}  // namespace Bonus
