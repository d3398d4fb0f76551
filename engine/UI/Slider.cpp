/*
 * Keeps a value inside a range and shows it through the anchors of the fill and handle rects.
 * Steps and drags go through SetValue, which ignores an unchanged value and otherwise updates the
 * visuals before it notifies, so subscribers see the bar already moved.
 */
#include "engine/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"
#include "engine/UI/Layout.h"
#include "engine/UI/PointerEvent.h"
#include "engine/UI/RectTransform.h"

namespace Engine::UI {

void Slider::Describe(Fields& f) {
    f("minValue", _minValue)("maxValue", _maxValue)("value", _value);
    f("fillRect", _fillRect)("handleRect", _handleRect)("interactable", _interactable);
    // Clamped only after both ends are read; loading sends no change.
    if (f.Reading()) _value = Clamped(_value);
}

void Slider::OnEnable() {
    UpdateVisuals();
}

float Slider::Clamped(float value) const {
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    // The NaN test is needed because std::clamp would hand NaN back. Ordering the ends first lets
    // a reversed range work too.
    return std::isnan(value) ? low : std::clamp(value, low, high);
}

void Slider::SetValue(float value) {
    const float clamped = Clamped(value);
    if (clamped == _value) return;
    _value = clamped;
    UpdateVisuals();
    _changes.OnNext(_value);
}

void Slider::Step(int steps) {
    SetValue(_value + static_cast<float>(steps) * (_maxValue - _minValue) / 20.0f);
}

void Slider::SetRange(float minValue, float maxValue) {
    _minValue = minValue;
    _maxValue = maxValue;
    const float clamped = Clamped(_value);
    // The visuals follow every new range, but subscribers hear only of a moved value: 5 in 0..10
    // becomes 4 under 0..4.
    const bool changed = clamped != _value;
    _value = clamped;
    UpdateVisuals();
    if (changed) _changes.OnNext(_value);
}

float Slider::NormalizedValue() const {
    const float span = _maxValue - _minValue;
    // In a reversed range both differences are negative, so 8 in 10..0 gives 0.2.
    return span == 0.0f ? 0.0f : std::clamp((_value - _minValue) / span, 0.0f, 1.0f);
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::FollowPointer(const PointerEvent& e) {
    if (!_interactable || !NodePtr()) return;
    // Left to right along the bar as drawn; past either end is that end.
    const auto corners = Layout::ScreenCorners(GetNode());
    const float left = corners[0].x, right = corners[1].x;
    // A bar under a pixel wide, or mirrored, is ignored; this also keeps the division below from
    // zero.
    if (right - left < 1.0f) return;
    const float t = std::clamp((e.position.x - left) / (right - left), 0.0f, 1.0f);
    SetValue(_minValue + t * (_maxValue - _minValue));
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (auto* fill = _fillRect.Get()) fill->SetAnchors({0.0f, 0.0f}, {t, 1.0f});
    if (auto* handle = _handleRect.Get()) handle->SetAnchors({t, 0.0f}, {t, 1.0f});
}

}  // namespace Engine::UI
