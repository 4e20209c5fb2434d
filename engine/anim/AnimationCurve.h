#pragma once
#include <vector>

namespace engine {

enum class WrapMode { Clamp, Loop, PingPong };

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A float-to-float function given by keyframes with tangents: cubic Hermite between keys,
// and a wrap mode before the first key and after the last.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;

    // Keeps keys sorted by time; returns the new key's index, or -1 when a key already sits at that
    // time (two keys at one instant would make the segment between them undefined).
    int AddKey(Keyframe key);
    // The new key's tangents follow the line through its neighbours (flat when it is alone).
    int AddKey(float time, float value);
    // An index out of range changes nothing.
    void RemoveKey(int index);
    const std::vector<Keyframe>& keys() const { return keys_; }
    // Sorts the keys by time, keeping the given order among equal times.
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    // Time of the last key (0 for an empty curve).
    float lastKeyTime() const;
    float firstKeyTime() const;

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Zero tangents at both ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
