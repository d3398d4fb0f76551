/*
 * Fills a score row and animates its scale each time the row is enabled. OnEnable plays the sound
 * and starts IconMoving, which resumes once a frame until its time is used up. The destroy flag
 * and the node reference are checked after every wait, before the scale is written.
 */
#include "UI/DetailScore.h"

#include <algorithm>
#include <string>

#include "engine/Animation/AnimationCurveCodec.h"
#include "engine/Audio/Mixer.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"
#include "engine/Core/Runtime.h"

namespace UI {

void DetailScore::OnEnable() {
    // A row with no node assigned scales its own.
    if (!_transform) _transform = Engine::Ref<Engine::Node>(NodePtr());
    Engine::Audio::Mixer::PlayOneShot(*this, _popSound.Get());
    // Guarded by the row: a row destroyed mid pop-in is never touched again.
    StartRoutine(IconMoving());
}

void DetailScore::SetIcon(Engine::Assets::Sprite* sprite) {
    if (_icon) _icon->SetSprite(sprite);
}

void DetailScore::SetIcon(Engine::Assets::Sprite* sprite, glm::vec4 color) {
    SetIcon(sprite);
    if (_icon) _icon->SetColor(color);
}

void DetailScore::SetTextCount(int count) {
    if (_countText) _countText->SetKey("win.count", {{"n", std::to_string(count)}});
}

Engine::Reactive::FrameRoutine DetailScore::IconMoving() {
    float t = 0.0f;
    // _speed is the length of the pop-in in seconds, not a rate. At zero the loop is skipped, so
    // nothing divides by it.
    while (t < _speed) {
        if (_isDestroy || !_transform) co_return;
        const float f = t / _speed;
        const float c = std::clamp(f, 0.0f, 1.0f);
        // The curve gives the scale to head for, and c how far to go: from start 0, a curve value
        // of 1.2 halfway gives 0.6.
        _transform->SetLocalScale(
            _startScale + (glm::vec3(1.0f) * _animationCurve.Evaluate(f) - _startScale) * c);
        co_await Engine::Reactive::NextFrame{};
        t += GetRuntime().GetTime().deltaTime;
    }
    if (_isDestroy || !_transform) co_return;
    // The last pass stops short of the full time, so the exact final size is set here.
    _transform->SetLocalScale(glm::vec3(1.0f));
}

void DetailScore::Describe(Engine::Fields& f) {
    f("_icon", _icon)("_countText", _countText)("_animationCurve", _animationCurve)(
        "_speed", _speed)("_startScale", _startScale)("_transform", _transform)("_popSound",
                                                                                _popSound);
}

}  // namespace UI
