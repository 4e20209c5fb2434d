/*
 * Fills the ad settings from a settings object or from a comma-separated text, with the same
 * allowed ranges for both. Read hands over each field separately, so a bad one does not spoil the
 * others. Parse works item by item on a copy and takes it over only when the whole text was good.
 */
#include "platform/ads/AdSdkSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform {
namespace {
bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it cannot use, so "5s" fails the end test. It also
    // accepts "inf" and "nan", which the finite test turns away.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}
}  // namespace

void AdSdkSettings::Read(const engine::DesignerObject& ads) {
    ads.Read("fill", fill, kChance);
    ads.Read("fail", fail, kChance);
    ads.Read("seconds", seconds, kLoadSeconds);
    ads.Read("length", videoSeconds, kVideoSeconds);
    ads.Read("instant", instant);
}

bool AdSdkSettings::Parse(const std::string& text, std::string& error) {
    AdSdkSettings parsed = *this;
    for (size_t at = 0; at <= text.size();) {
        // The last item has no comma, so it ends with the text; at then becomes size + 1 and stops
        // the loop. An empty item, as after a trailing comma, is looked at too and fails as
        // unknown.
        const size_t comma = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, comma - at);
        at = comma + 1;
        if (item == "instant") {
            parsed.instant = true;
            continue;
        }
        const size_t equals = item.find('=');
        const std::string key = item.substr(0, equals);
        float* target = key == "fill"      ? &parsed.fill
                        : key == "fail"    ? &parsed.fail
                        : key == "seconds" ? &parsed.seconds
                        : key == "length"  ? &parsed.videoSeconds
                                           : nullptr;
        if (!target)
            return error = "unknown item '" + item + "' (fill=, fail=, seconds=, length=, instant)", false;
        const engine::ValueRange<float> range = key == "fill" || key == "fail" ? kChance
                                                : key == "seconds"             ? kLoadSeconds
                                                                               : kVideoSeconds;
        float value = 0;
        if (equals == std::string::npos || !ParseFloat(item.substr(equals + 1), value))
            return error = key + " needs a number, as in " + key + "=1", false;
        if (value < range.min || value > range.max)
            return error = key + " is " + item.substr(equals + 1) + ", outside " +
                           engine::DesignerRangeText(range),
                   false;
        *target = value;
    }
    *this = parsed;
    return true;
}

}  // namespace platform
