/*
 * Drives a part's icon from one stored state: whether it is shown, which sides offer anchors, and
 * its turn. Showing and hiding both pass through SetActive, which also resets the scale, clears
 * the info mark on hiding and redraws the anchor marks. The shrinking exit runs as a frame routine
 * and ends in that same path, so an icon shown again starts at full size.
 */
#include "New/Detail/Detail2D.h"

#include <cmath>

#include "engine/Animation/AnimationCurveCodec.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace New::Detail {

void Detail2D::Describe(Engine::Fields& f) {
    f("_view", _view)("_info", _info)("_scaleTime", _scaleTime)("_curve", _curve)("_anchors",
                                                                                  _anchors);
}

void Detail2D::ChangeColor(const glm::vec4& color) {
    if (_view) _view->SetColor(color);
}

void Detail2D::SetSprite(Engine::Assets::Sprite* sprite) {
    if (!_view || _view->Sprite() == sprite) return;
    _view->SetSprite(sprite);
    _view->SetNativeSize();
}

void Detail2D::SetActive(bool value) {
    Engine::Node& node = GetNode();
    // HideWithAnimation leaves the node at the curve's last scale; without this reset the icon
    // would come back shrunken.
    if (node.LocalScale() != glm::vec3(1.0f)) node.SetLocalScale(glm::vec3(1.0f));
    if (_view && _view->Enabled() != value) _view->SetEnabled(value);
    // A hidden icon has no part to warn about (a sold one would leave its "!" on the sell area).
    if (!value) SetActiveInfo(false);
    _shown = value;
    RefreshAnchors();
}

void Detail2D::ShowAnchors(const Details::DetailData::AnchorPoint& points) {
    _anchorSides = {points.up, points.right, points.bottom, points.left};
    RefreshAnchors();
}

void Detail2D::RefreshAnchors() {
    for (size_t i = 0; i < _anchors.size(); ++i)
        if (_anchors[i] && _anchors[i]->Enabled() != (_shown && _anchorSides[i]))
            _anchors[i]->SetEnabled(_shown && _anchorSides[i]);
}

void Detail2D::SetActiveInfo(bool value) {
    if (_info && _info->Enabled() != value) _info->SetEnabled(value);
}

void Detail2D::HideWithAnimation() {
    // On the process-wide runner, not tied to the node; it ends with this component.
    StartRoutine(Scaling());
}

Engine::Reactive::FrameRoutine Detail2D::Scaling() {
    float t = 0.0f;
    // With a `_scaleTime` of zero the loop is skipped, so nothing is divided by zero and the icon
    // hides at once.
    while (t < _scaleTime) {
        const float s = _curve.Evaluate(t / _scaleTime);
        GetNode().SetLocalScale(glm::vec3(s));
        co_await Engine::Reactive::NextFrame{};
        t += GetRuntime().GetTime().deltaTime;
    }
    Hide();
}

void Detail2D::SetParent(Engine::Node* parent) {
    if (GetNode().Parent() != parent) GetNode().SetParent(parent, true);
}

void Detail2D::SetRotation(float angle) {
    // The turn is kept even when the icon is drawn unturned, because the attachment check reads it
    // back through Rotation.
    _turn = angle;
    GetNode().SetEulerAngles({0.0f, 0.0f, _keepFacing ? 0.0f : -angle});
}

float Detail2D::Rotation() const {
    // fmod keeps the sign, so -450 gives -90, which is then lifted to 270.
    const float turn = std::fmod(_turn, 360.0f);
    return turn < 0.0f ? turn + 360.0f : turn;
}

void Detail2D::SetPosition(const glm::vec3& position) {
    GetNode().SetPosition(position);
}

}  // namespace New::Detail
