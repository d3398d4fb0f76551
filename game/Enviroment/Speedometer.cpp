#include "Enviroment/Speedometer.h"

#include <algorithm>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/GameMessages.h"
#include "New/Player/Player.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace Enviroment {

using Core::Notify::GameMessages;
using Core::Notify::StateGame;

void Speedometer::Describe(Engine::Fields& f) {
    f("_rb", _rb)("_arrow", _arrow)("_minCorner", _minCorner)("_maxCorner", _maxCorner);
    f("_maxSpeed", _maxSpeed)("_rotateSpeed", _rotateSpeed)("_velocity", _velocity);
}

void Speedometer::OnStart() {
    GameMessages::Receive(GetRuntime(), StateGame::RUN).Subscribe(*this, [this](const auto&) {
        // Kept after the run stops, so the needle falls back as the car brakes; one per
        // speedometer however many runs start.
        if (!_follow.IsEnded()) return;
        if (!_rb) FindCar();
        _follow = GetRuntime().EveryFrame().Subscribe(*this, [this](int64_t) { UpdateArrow(); });
    });
}

void Speedometer::FindCar() {
    // On the level's HUD the car is not in the scene file: it is the vehicle of this level.
    auto* data = Core::Managament::DataController(GetRuntime()).GetData();
    auto* player = data ? data->LevelManager().Player.Value().Get() : nullptr;
    Engine::Node* car = player ? player->carTransform.Get() : nullptr;
    if (auto* rb = car ? car->GetComponent<Engine::Physics::RigidBody>() : nullptr)
        _rb = Engine::Ref<Engine::Physics::RigidBody>(rb);
}

void Speedometer::UpdateArrow() {
    if (!_rb || !_arrow) return;
    _velocity = _rb->Velocity().z;
    const float t = std::clamp(_rotateSpeed * GetRuntime().GetTime().deltaTime, 0.0f, 1.0f);
    // Eased as angles, not as turns: the two corners may lie half a turn apart, where a turn
    // has no short way round and could swing the needle through the bottom of the dial.
    if (!_angleKnown) _angle = _minCorner;
    _angleKnown = true;
    _angle = glm::mix(_angle, TargetAngles(_velocity), t);
    _arrow->GetNode().SetRotation(Engine::Node::EulerToQuat(_angle));
}

glm::vec3 Speedometer::TargetAngles(float velocity) const {
    const float f = _maxSpeed != 0.0f ? std::clamp(velocity / _maxSpeed, 0.0f, 1.0f) : 0.0f;
    return glm::mix(_minCorner, _maxCorner, f);
}

glm::quat Speedometer::TargetRotation(float velocity) const {
    return Engine::Node::EulerToQuat(TargetAngles(velocity));
}

}  // namespace Enviroment
