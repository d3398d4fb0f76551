/*
 * The turning hangs on a subscription to the runtime's every-frame signal, renewed at each enable,
 * and each turn is multiplied onto the rotation the node already has.
 */
#include "UI/RotateUI.h"

#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace UI {

void RotateUI::Describe(Engine::Fields& f) {
    f("dirOfRotation", dirOfRotation)("_speed", _speed);
}

void RotateUI::OnStart() {
    _transform = Engine::Ref<Engine::Node>(NodePtr());
}

void RotateUI::OnEnable() {
    _spin.End();
    _spin = GetRuntime().EveryFrame().Subscribe(*this, [this](const int64_t&) { Rotate(); });
}

void RotateUI::Rotate() {
    if (!_transform) _transform = Engine::Ref<Engine::Node>(NodePtr());
    // With _speed 1 and a 0.02 s frame the step is 1, so a direction of (0, 0, 1) turns one
    // degree.
    const float step = _speed * _additionalSpeed * GetRuntime().GetTime().deltaTime;
    const glm::vec3 angles = dirOfRotation * step;
    if (angles == glm::vec3(0.0f)) return;
    _transform->SetLocalRotation(_transform->LocalRotation() * Engine::Node::EulerToQuat(angles));
}

}  // namespace UI
