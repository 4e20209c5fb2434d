#pragma once
#include "engine/core/Events.h"
#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between minValue and maxValue, set from left to right by pressing or dragging across the
// slider's rect: the value follows the finger along the knob's travel, so the knob stays under it. The
// value is always clamped to the range (and rounded with wholeNumbers, halves to even); onValueChanged is
// raised only when it changes.
class Slider final : public Selectable {
public:
    DesignerEvent<float> onValueChanged;
    // The knob's radius at most (never more than half the rect's height): its centre, where the finger
    // sets the value, stops this far in from the rect's ends. Whoever draws the knob draws it this size.
    float handleRadius = 19;

    float minValue() const { return minValue_; }
    void SetMinValue(float v);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0 at minValue, 1 at maxValue (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue_, maxValue_, t)); }
    // The knob's radius in a rect of `rect`'s size, and how far its centre is in from each end.
    float HandleInset(const Rect& rect) const;

    bool HandlesDrag() const override { return true; }
    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    void Set(float v, bool notify);
    float Clamped(float v) const;
    void FollowFinger(Vector2 position);

    float minValue_ = 0, maxValue_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace engine
