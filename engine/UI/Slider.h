#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/Observable.h"
#include "engine/Reactive/Subject.h"
#include "engine/UI/DragHandler.h"

namespace Engine::UI {

class RectTransform;

// A left-to-right bar showing a value in [minValue, maxValue]: the value is always clamped
// into the range, and the fill rect's anchors span the filled fraction of its parent (a
// handle, if any, sits at the value). Display only unless "interactable": then a drag that
// starts on it (its image must take hits) sets the value under the pointer, it takes the
// keyboard focus, and left and right step its value by a twentieth of the range.
//
// Scene fields: "minValue", "maxValue", "value", "fillRect", "handleRect" (nodes with a
// RectTransform; give the fill a sizeDelta of [0, 0] to fill exactly), "interactable"
// (false: a display, such as the course bar).
class Slider : public Component, public DragHandler {
public:
    SCRAPDASH_TYPE_NAME("Slider");

    void Describe(Fields& f) override;
    void OnEnable() override;

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    float Value() const { return _value; }
    void SetValue(float value);
    void SetRange(float minValue, float maxValue);
    // 0 at the minimum, 1 at the maximum (0 for an empty range).
    float NormalizedValue() const;
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // One key press: +1 or -1 steps of a twentieth of the range.
    void Step(int steps);
    // The value after each change.
    Reactive::Observable<float> OnValueChanged() const { return _changes.AsObservable(); }

    void OnBeginDrag(const PointerEvent& e) override { FollowPointer(e); }
    void OnDrag(const PointerEvent& e) override { FollowPointer(e); }

    RectTransform* FillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);

private:
    float Clamped(float value) const;
    void UpdateVisuals();
    void FollowPointer(const PointerEvent& e);

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    bool _interactable = false;
    Reactive::Subject<float> _changes;
};

}  // namespace Engine::UI
