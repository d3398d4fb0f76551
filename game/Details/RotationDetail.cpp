/*
 * Turns a node a little on each physics step. OnStart puts the step subscription in _disposable,
 * and STOP_GAME or destruction ends it.
 */
#include "Details/RotationDetail.h"

#include "Core/Notify/GameMessages.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace Details {

using Core::Notify::GameMessages;
using Core::Notify::StateGame;

void RotationDetail::OnEnable() {
    // Enabling can happen again, and without this flag each time would add another STOP_GAME
    // subscription.
    if (_isInit) return;
    _isInit = true;
    _transform = &GetNode();
    GameMessages::Receive(GetRuntime(), StateGame::STOP_GAME).Subscribe(*this, [this](const auto&) {
        _disposable.End();
    });
}

void RotationDetail::OnStart() {
    StartMove();
}

void RotationDetail::StartMove() {
    GetRuntime().EveryPhysicsStep().Subscribe({*this, _disposable},
                                              [this](const auto&) { Rotate(); });
}

void RotationDetail::Rotate() {
    Engine::Node* node = _transform.Get();
    if (!node) return;
    // In degrees: _speed 1 and direction (0, 0, 1) give 50 a second about z, or 1 for a step of
    // 0.02 s.
    const float angle = _speed * _additionalSpeed * GetRuntime().GetTime().fixedDeltaTime;
    // Turned in its own frame, z first, then x, then y.
    node->SetLocalRotation(node->LocalRotation() *
                           Engine::Node::EulerToQuat(dirOfRotation * angle));
}

void RotationDetail::Describe(Engine::Fields& f) {
    f("dirOfRotation", dirOfRotation)("_speed", _speed);
}

}  // namespace Details
