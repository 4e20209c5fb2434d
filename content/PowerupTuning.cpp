#include "content/PowerupTuning.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DesignerObject.h"
#include "engine/storage/Json.h"

using engine::Json;

namespace {
constexpr size_t kMaxBytes = 1 << 16;

// Every powerup value belongs in the file, so a missing one is reported too (its built-in value stays).
// Zero would freeze the game or end a powerup at once, so the smallest value taken is a thousandth.
void ReadPositive(const engine::DesignerObject& group, const char* field, float max, float& value) {
    if (group.Member(field).is_null()) {
        group.Refuse(field, "is missing", std::to_string(value));
        return;
    }
    group.Read(field, value, {0.001f, max});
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
    const engine::DesignerObject file(*json, source);
    const engine::DesignerObject slowTime = file.Object("slowTime");
    const engine::DesignerObject scoreMultiplier = file.Object("scoreMultiplier");
    // A minute of hold or a factor of 100 is already far past anything playable.
    ReadPositive(slowTime, "duration", 60, t.slowTimeDuration);
    ReadPositive(slowTime, "slowScale", 1, t.slowScale);
    ReadPositive(slowTime, "recoverSeconds", 60, t.slowRecoverSeconds);
    ReadPositive(scoreMultiplier, "duration", 600, t.scoreMultiplierDuration);
    ReadPositive(scoreMultiplier, "factor", 100, t.scoreMultiplierFactor);
    return t;
}
