#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Unity's tangent convention: tangents are dValue/dTime, so they are scaled by the segment length.
float Hermite(const Keyframe& a, const Keyframe& b, float time) {
    const float dt = b.time - a.time;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(), EarlierThan);
    keys_ = std::move(keys);
}

int AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) {
    const int index = AddKey(Keyframe{time, value, 0, 0});
    if (index < 0) return index;
    const size_t i = static_cast<size_t>(index);
    const Keyframe& prev = keys_[i > 0 ? i - 1 : i];
    const Keyframe& next = keys_[i + 1 < keys_.size() ? i + 1 : i];
    if (next.time > prev.time) {
        const float slope = (next.value - prev.value) / (next.time - prev.time);
        keys_[i].inTangent = keys_[i].outTangent = slope;
    }
    return index;
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

float AnimationCurve::lastKeyTime() const {
    return keys_.empty() ? 0.f : keys_.back().time;
}

float AnimationCurve::firstKeyTime() const {
    return keys_.empty() ? 0.f : keys_.front().time;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    // A NaN time (a caller's overflowed sum) compares false with every key and has no place on the curve.
    if (std::isnan(time)) return first.value;
    const float span = last.time - first.time;
    if (time < first.time || time > last.time) {
        const WrapMode mode = time < first.time ? preWrapMode : postWrapMode;
        // An endless time has no phase to wrap to; it stays at the end it went past.
        const bool wraps = mode != WrapMode::Clamp && span > 0 && std::isfinite(span) && std::isfinite(time);
        if (!wraps) return time < first.time ? first.value : last.value;
        time = first.time + (mode == WrapMode::Loop ? Mathf::Repeat(time - first.time, span)
                                                    : Mathf::PingPong(time - first.time, span));
        if (!(time >= first.time)) return first.value;  // rounding of a far-off time, or a NaN from it
    }
    if (!(time < last.time)) return last.value;

    auto right = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0, 0, 0}, EarlierThan);
    if (right == keys_.begin()) return first.value;
    if (right == keys_.end()) return last.value;  // keys whose times do not sort (NaN) end the search early
    const Keyframe& a = *(right - 1);
    const Keyframe& b = *right;
    // An infinite tangent marks a stepped key: the value jumps at the next key.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    return Hermite(a, b, time);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0, 0}});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe{timeStart, valueStart, slope, slope}, Keyframe{timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0, 0}});
    return AnimationCurve({Keyframe{timeStart, valueStart, 0, 0}, Keyframe{timeEnd, valueEnd, 0, 0}});
}

}  // namespace engine
