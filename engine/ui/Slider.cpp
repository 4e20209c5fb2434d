/*
 * Turns finger positions into a slider value and keeps that value within its range. A press or
 * drag goes through FollowFinger, which finds a fraction of the knob's travel; that becomes a
 * value in Set, the one place where the value is stored and listeners are told.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamped(float v) const {
    v = Mathf::Clamp(v, minValue_, maxValue_);
    return wholeNumbers_ ? std::nearbyint(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamped(v);
    // Compared after clamping, so pushing further past an end, or moving within one rounding step,
    // raises no event.
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.Invoke(value_);
}

// Changing the range or the rounding re-applies it to the value, which then notifies like any change.
void Slider::SetMinValue(float v) {
    minValue_ = v;
    SetValue(value_);
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(value_);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

float Slider::HandleInset(const Rect& rect) const {
    return std::max(0.f, std::min({handleRadius, rect.height / 2, rect.width / 2}));
}

void Slider::FollowFinger(Vector2 position) {
    const RectTransform* rt = rectTransform();
    if (!rt || !isActiveAndEnabled() || !IsInteractable()) return;
    // With a 200 by 44 rect at x 100 and radius 19, the inset is 19 and the travel 162, so a
    // finger at x 200 gives 81 / 162 = 0.5.
    const Rect r = rt->rect();
    const float inset = HandleInset(r), travel = r.width - 2 * inset;
    // A rect no wider than the knob leaves no travel, and the finger is then ignored rather than
    // dividing by zero.
    if (travel > 0) SetNormalizedValue(Mathf::Clamp01((position.x - r.x - inset) / travel));
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    FollowFinger(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    FollowFinger(e.position);
}

}  // namespace engine
