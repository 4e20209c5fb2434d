#include "content/StackingTuning.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"

using engine::Json;
using engine::JsonValue;

namespace {
using Type = SandwichStackPart::IngredientType;

constexpr size_t kMaxTuningBytes = 1 << 20;

void Warn(const std::string& what) { engine::Log::Warning("Stacking tuning: " + what); }

std::optional<Type> IngredientTypeNamed(const std::string& name) {
    static const std::pair<const char*, Type> names[] = {
        {"Bread", Type::Bread},     {"Cheese", Type::Cheese},   {"Egg", Type::Egg},
        {"Meat", Type::Meat},       {"Avocado", Type::Avocado}, {"Lettuce", Type::Lettuce},
        {"Onion", Type::Onion},     {"Tomato", Type::Tomato}};
    for (const auto& [n, t] : names)
        if (name == n) return t;
    return std::nullopt;
}

// {"wrap": "pingPong", "keys": [[t, v], [t, v, inTangent, outTangent], ...]}
std::optional<engine::AnimationCurve> ReadCurve(const Json& j, const std::string& what) {
    if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
        Warn(what + " has no keys");
        return std::nullopt;
    }
    engine::AnimationCurve curve;
    std::vector<engine::Keyframe> keys;
    bool smooth = false;
    for (const Json& k : j["keys"]) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
            Warn(what + " has a key that is not [time, value] or [time, value, in, out]");
            return std::nullopt;
        }
        std::vector<float> v;
        for (const Json& n : k) {
            auto f = engine::JsonAs<float>(n);
            if (!f) {
                Warn(what + " has a key that is not made of numbers");
                return std::nullopt;
            }
            v.push_back(*f);
        }
        if (v.size() == 2) smooth = true;
        keys.push_back({v[0], v[1], v.size() == 4 ? v[2] : 0.f, v.size() == 4 ? v[3] : 0.f});
    }
    if (smooth) {
        for (const auto& k : keys) curve.AddKey(k.time, k.value);  // tangents through the neighbours
    } else {
        curve.SetKeys(std::move(keys));
    }
    const std::string wrap = JsonValue(j, "wrap", "clamp");
    const engine::WrapMode mode = wrap == "pingPong" ? engine::WrapMode::PingPong
                                  : wrap == "loop"   ? engine::WrapMode::Loop
                                                     : engine::WrapMode::Clamp;
    if (wrap != "pingPong" && wrap != "loop" && wrap != "clamp") Warn(what + " has an unknown wrap '" + wrap + "'");
    curve.preWrapMode = curve.postWrapMode = mode;
    return curve;
}

std::optional<IngredientDesign> ReadIngredient(const Json& j) {
    IngredientDesign s;
    s.name = JsonValue(j, "name", "");
    const auto type = IngredientTypeNamed(JsonValue(j, "type", ""));
    if (s.name.empty() || !type) {
        Warn("an ingredient has no name or an unknown type: " + j.dump());
        return std::nullopt;
    }
    s.type = *type;
    s.startPart = JsonValue(j, "startPart", false);
    s.outline = JsonValue(j, "outline", "box");
    s.width = JsonValue(j, "width", s.width);
    s.height = JsonValue(j, "height", s.height);
    s.corner = JsonValue(j, "corner", s.corner);
    s.mass = JsonValue(j, "mass", s.mass);
    s.landedMass = JsonValue(j, "landedMass", s.landedMass);
    s.friction = JsonValue(j, "friction", s.friction);
    s.angularDrag = JsonValue(j, "angularDrag", s.angularDrag);
    if (s.width <= 0 || s.height <= 0 || s.mass <= 0 || s.landedMass <= 0) {
        Warn("ingredient '" + s.name + "' needs a positive size and mass");
        return std::nullopt;
    }
    return s;
}

// The member `key` of an object, or null when there is none (a const lookup that never asserts).
const Json& Section(const Json& j, std::string_view key) {
    static const Json none;
    if (!j.is_object()) return none;
    const auto it = j.find(key);
    return it == j.end() ? none : *it;
}

engine::Vector2 ReadVector(const Json& j, std::string_view key, engine::Vector2 fallback) {
    const Json& v = Section(j, key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return fallback;
    return {v[0].get<float>(), v[1].get<float>()};
}

void ApplyBuiltInContent(StackingTuning& t) {
    if (t.motionCurves.empty()) {
        auto sweep = engine::AnimationCurve::Linear(0, -2, 1, 2);
        sweep.preWrapMode = sweep.postWrapMode = engine::WrapMode::PingPong;
        t.motionCurves.push_back(sweep);
    }
    if (t.ingredients.empty()) {
        IngredientDesign bread;
        bread.name = "Bread";
        bread.type = Type::Bread;
        bread.startPart = true;
        bread.width = 1.9f;
        bread.height = 0.45f;
        t.ingredients.push_back(bread);
    }
    const bool anyStart = std::any_of(t.ingredients.begin(), t.ingredients.end(),
                                      [](const IngredientDesign& s) { return s.startPart; });
    if (!anyStart) {
        Warn("no ingredient may start a game; the first one will");
        t.ingredients.front().startPart = true;
    }
}
}  // namespace

StackingTuning StackingTuning::Load(const std::filesystem::path& file) {
    StackingTuning t;
    const auto text = engine::AtomicFile::Read(file, kMaxTuningBytes);
    std::optional<Json> root = text ? engine::ParseJson(*text) : std::nullopt;
    if (!root || !root->is_object()) {
        engine::Log::Error("Stacking tuning: cannot read '" + file.string() + "'; playing with built-in values.");
        ApplyBuiltInContent(t);
        return t;
    }
    const Json& spawner = Section(*root, "spawner");
    t.respawnDelay = JsonValue(spawner, "respawnDelay", t.respawnDelay);
    t.dropForce = JsonValue(spawner, "dropForce", t.dropForce);
    t.heightAboveStack = JsonValue(spawner, "heightAboveStack", t.heightAboveStack);
    if (const Json& curves = Section(spawner, "motionCurves"); curves.is_array())
        for (const Json& c : curves)
            if (auto curve = ReadCurve(c, "motion curve '" + JsonValue(c, "name", "?") + "'"))
                t.motionCurves.push_back(*curve);
    if (auto c = ReadCurve(Section(spawner, "partSpeedCurve"), "partSpeedCurve")) t.partSpeedCurve = *c;
    if (auto c = ReadCurve(Section(spawner, "speedIncreaseOverTime"), "speedIncreaseOverTime"))
        t.speedIncreaseOverTime = *c;

    const Json& timer = Section(*root, "timer");
    t.startingGrace = JsonValue(timer, "startingGrace", t.startingGrace);
    t.initialTime = JsonValue(timer, "initialTime", t.initialTime);
    t.missPenalty = JsonValue(timer, "missPenalty", t.missPenalty);
    t.stackBonus = JsonValue(timer, "stackBonus", t.stackBonus);
    t.maxTime = JsonValue(timer, "maxTime", t.maxTime);
    t.missedGraceTime = JsonValue(timer, "missedGraceTime", t.missedGraceTime);

    const Json& stack = Section(*root, "stack");
    t.activeRigidbodyCount = JsonValue(stack, "activeRigidbodyCount", t.activeRigidbodyCount);
    const Json& plate = Section(stack, "plate");
    t.plateWidth = JsonValue(plate, "width", t.plateWidth);
    t.plateHeight = JsonValue(plate, "height", t.plateHeight);
    t.plateY = JsonValue(plate, "y", t.plateY);
    const Json& culler = Section(stack, "culler");
    t.cullerY = JsonValue(culler, "y", t.cullerY);
    t.cullerWidth = JsonValue(culler, "width", t.cullerWidth);
    t.cullerHeight = JsonValue(culler, "height", t.cullerHeight);

    const Json& camera = Section(*root, "camera");
    t.orthographicSize = JsonValue(camera, "orthographicSize", t.orthographicSize);
    t.followOffsetY = JsonValue(camera, "followOffsetY", t.followOffsetY);
    t.damping = ReadVector(camera, "damping", t.damping);
    t.shakeAmount = JsonValue(camera, "shakeAmount", t.shakeAmount);
    t.shakeLength = JsonValue(camera, "shakeLength", t.shakeLength);
    t.noisePositionAmplitude = ReadVector(camera, "noisePositionAmplitude", t.noisePositionAmplitude);
    t.noiseRollAmplitude = JsonValue(camera, "noiseRollAmplitude", t.noiseRollAmplitude);
    t.noiseFrequency = JsonValue(camera, "noiseFrequency", t.noiseFrequency);
    t.endRestY = JsonValue(camera, "endRestY", t.endRestY);

    if (const Json& ingredients = Section(*root, "ingredients"); ingredients.is_array())
        for (const Json& i : ingredients)
            if (auto design = ReadIngredient(i)) t.ingredients.push_back(*design);
    ApplyBuiltInContent(t);
    return t;
}
