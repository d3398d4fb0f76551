#include "Core/Managament/GameManager.h"

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/GameMessages.h"
#include "New/Player/Player.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Physics/RigidBody.h"
#include "engine/Render/FollowCamera.h"

namespace Core::Managament {

using Core::Notify::GameMessages;
using Core::Notify::StateGame;

void GameManager::Describe(Engine::Fields& f) {
    f("_player", _player)("_cam", _cam)("_fps", _fps);
}

void GameManager::OnCreate() {
    _data = DataController(GetRuntime()).GetData();
    GameMessages::Receive(GetRuntime(), StateGame::START_GAME)
        .Subscribe(*this, [this](const auto&) { Init(); });
    InitPlayer();
}

void GameManager::OnStart() {
    // Registered here, after this scene's own loaded event: only later loads make a new
    // vehicle (a manager on a kept node).
    GetRuntime().Scenes().SceneLoaded().Subscribe(*this, [this](Engine::Scene*) { InitPlayer(); });
    auto& time = GetRuntime().GetTime();
    time.targetFrameRate = _fps;
    time.vSyncCount = 0;
}

void GameManager::InitPlayer() {
    if (!_player) {
        GetRuntime().GetLog().Error("GameManager: no player template");
        return;
    }
    Engine::Node* clone = GetRuntime().Instantiate(*_player);
    auto* player = clone ? clone->GetComponent<New::Player::Player>() : nullptr;
    if (!player) {
        GetRuntime().GetLog().Error("GameManager: the player template has no Player");
        return;
    }
    player->Init();
    Engine::Node* car = player->carTransform.Get();
    if (_cam && car) {
        _cam->SetFollowTarget(car);
        _cam->SetLookAtTarget(car);
    }
    _car = Engine::Ref<Engine::Node>(car);
    _carBody = car ? car->GetComponent<Engine::Physics::RigidBody>() : nullptr;
    if (_data) {
        _data->LevelManager().Player = Engine::Ref<New::Player::Player>(player);
        if (car) _data->LevelManager().StartPos = car->Position().z;
    }
    _playerObj = clone;
    clone->SetActive(false);
}

void GameManager::OnFrame() {
    // Below the road the camera stays where it is; a little deeper it stops turning too and
    // looks into the gap, where the car drops out of sight rather than into an empty sky.
    // Measured from the road's top, not from where the car waits before its run: the car's
    // middle rests half a metre above the road at the lowest (the body alone), and must still
    // be followed there.
    // A car dipping for a moment (a part attached under it lifts it back) is not falling:
    // it must be on its way down as well.
    constexpr float kStopFollowing = -0.25f;
    constexpr float kStopLooking = 1.5f;
    constexpr float kFalling = -1.0f;  // m/s
    if (!_cam || !_car) return;
    const float depth = kRoadTop - _car->Position().y;
    const bool falling = !_carBody || _carBody->Velocity().y < kFalling;
    if (depth > kStopFollowing && falling && _cam->FollowTarget() == _car.Get())
        _cam->SetFollowTarget(nullptr);
    if (depth > kStopLooking && _cam->LookAtTarget() == _car.Get()) _cam->SetLookAtTarget(nullptr);
}

void GameManager::Init() {
    if (_playerObj) _playerObj->SetActive(true);
}

}  // namespace Core::Managament
