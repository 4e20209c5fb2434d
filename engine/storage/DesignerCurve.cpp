/*
 * Reads an animation curve from designer JSON, all or nothing. The wrap mode is checked first,
 * then the keys are gathered into a local list, and the caller's curve is replaced only when both
 * are good. The first problem found is reported through the object's Refuse and ends the reading.
 */
#include "engine/storage/DesignerCurve.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// A missing member arrives as null and means clamp. nullopt means the value was given but is not a
// known name.
std::optional<WrapMode> WrapNamed(const Json& name) {
    if (name.is_null() || name == "clamp") return WrapMode::Clamp;
    if (name == "loop") return WrapMode::Loop;
    if (name == "pingPong") return WrapMode::PingPong;
    return std::nullopt;
}

// False for an empty optional, so callers may dereference after a true; NaN fails the comparisons
// as well. Both ends are allowed.
bool InRange(const std::optional<float>& v, ValueRange<float> range) {
    return v && *v >= range.min && *v <= range.max;
}

// Why the keys cannot be used, or empty; fills `keys` and `smooth` (a key of two numbers was met).
std::string ReadKeys(const Json& list, const CurveRanges& ranges, std::vector<Keyframe>& keys, bool& smooth) {
    if (!list.is_array() || list.empty() || list.size() > kMaxDesignerCurveKeys)
        return "needs a list of 1 to " + std::to_string(kMaxDesignerCurveKeys) + " keys";
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& k = list[i];
        const std::string which = "key " + std::to_string(i) + " " + DesignerValueText(k);
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            return which + " is not [time, value] or [time, value, inTangent, outTangent]";
        const std::optional<float> time = JsonAs<float>(k[0]), value = JsonAs<float>(k[1]);
        if (!InRange(time, ranges.time))
            return which + " needs a time from " + DesignerRangeText(ranges.time);
        if (!InRange(value, ranges.value))
            return which + " needs a value from " + DesignerRangeText(ranges.value);
        Keyframe key{*time, *value, 0, 0};
        if (k.size() == 4) {
            const std::optional<float> in = JsonAs<float>(k[2]), out = JsonAs<float>(k[3]);
            if (!InRange(in, ranges.tangent) || !InRange(out, ranges.tangent))
                return which + " needs tangents from " + DesignerRangeText(ranges.tangent);
            key.inTangent = *in;
            key.outTangent = *out;
        } else {
            smooth = true;
        }
        // Compares the times as floats, so two decimals that round to the same float count as the
        // same time. Scanning all earlier keys is cheap with at most 64 of them.
        const bool taken =
            std::any_of(keys.begin(), keys.end(), [&](const Keyframe& o) { return o.time == key.time; });
        if (taken) return which + " has the time of an earlier key";
        keys.push_back(key);
    }
    return {};
}

}  // namespace

bool ReadDesignerCurve(const DesignerObject& object, AnimationCurve& curve, const CurveRanges& ranges) {
    if (!object.present()) return false;
    const std::optional<WrapMode> wrap = WrapNamed(object.Member("wrap"));
    if (!wrap) {
        object.Refuse("wrap",
                      "is " + DesignerValueText(object.Member("wrap")) + ", not clamp, loop or pingPong",
                      "the built-in curve");
        return false;
    }
    std::vector<Keyframe> keys;
    bool smooth = false;
    if (std::string why = ReadKeys(object.Member("keys"), ranges, keys, smooth); !why.empty()) {
        object.Refuse("keys", why, "the built-in curve");
        return false;
    }
    // Built apart from `curve`, which the animation may keep using unchanged if anything above was
    // refused.
    AnimationCurve read;
    if (smooth) {
        for (const Keyframe& k : keys) read.AddKey(k.time, k.value);  // tangents through the neighbours
    } else {
        read.SetKeys(std::move(keys));
    }
    // One wrap name sets both ends, before the first key and after the last.
    read.preWrapMode = read.postWrapMode = *wrap;
    curve = std::move(read);
    return true;
}

}  // namespace engine
