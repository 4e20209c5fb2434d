#include "content/PowerupTuning.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"

using engine::Json;

namespace {
constexpr size_t kMaxBytes = 1 << 16;

// Keeps `value` unless the field holds a finite number above zero and at most `max`.
void ReadPositive(const Json& json, const char* group, const char* field, float max, const std::string& source,
                  float& value) {
    const Json* found = nullptr;
    if (json.is_object() && json.contains(group) && json.at(group).is_object() && json.at(group).contains(field))
        found = &json.at(group).at(field);
    const std::string where = source + ": " + group + "." + field;
    if (!found) {
        engine::Log::Error("Powerup tuning: " + where + " is missing; keeping " + std::to_string(value));
        return;
    }
    const auto n = engine::JsonAs<float>(*found);
    if (!n || !std::isfinite(*n) || *n <= 0 || *n > max) {
        engine::Log::Error("Powerup tuning: " + where + " must be a number above zero and at most " +
                           std::to_string(max) + ", not " + found->dump() + "; keeping " + std::to_string(value));
        return;
    }
    value = *n;
}
}  // namespace

engine::AnimationCurve PowerupTuning::SlowTimeCurve() const {
    // Clamped before the first key, so the whole hold reads the slow scale.
    return engine::AnimationCurve::EaseInOut(0, slowScale, slowRecoverSeconds, 1);
}

PowerupTuning PowerupTuning::Load(const std::filesystem::path& file) {
    const std::optional<std::string> text = engine::AtomicFile::Read(file, kMaxBytes);
    if (!text) {
        engine::Log::Error("Powerup tuning: cannot read " + file.string() + "; using the built-in values");
        return {};
    }
    return Parse(*text, file.string());
}

PowerupTuning PowerupTuning::Parse(const std::string& text, const std::string& source) {
    PowerupTuning t;
    const std::optional<Json> json = engine::ParseJson(text);
    if (!json || !json->is_object()) {
        engine::Log::Error("Powerup tuning: " + source + " is not a JSON object; using the built-in values");
        return t;
    }
    // A minute of hold or a factor of 100 is already far past anything playable.
    ReadPositive(*json, "slowTime", "duration", 60, source, t.slowTimeDuration);
    ReadPositive(*json, "slowTime", "slowScale", 1, source, t.slowScale);
    ReadPositive(*json, "slowTime", "recoverSeconds", 60, source, t.slowRecoverSeconds);
    ReadPositive(*json, "scoreMultiplier", "duration", 600, source, t.scoreMultiplierDuration);
    ReadPositive(*json, "scoreMultiplier", "factor", 100, source, t.scoreMultiplierFactor);
    return t;
}
