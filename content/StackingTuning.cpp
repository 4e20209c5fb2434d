/*
 * Reads the stacking scene's designer file into a StackingTuning, field by field over the struct's
 * defaults. Numbers are checked one at a time against their own ranges, so a bad one costs only
 * itself, while an ingredient without a usable name or type is dropped whole. Load ends on both
 * its paths with ApplyBuiltInContent, which fills the lists that stayed empty, so the game has a
 * curve to swing on and a part to start with.
 */
#include "content/StackingTuning.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DesignerCurve.h"
#include "engine/storage/DesignerObject.h"
#include "engine/storage/Json.h"

using engine::Json;

namespace {
using Type = SandwichStackPart::IngredientType;

// One mebibyte, the limit handed to the file read; a read that gives no text ends in the built-in
// values.
constexpr size_t kMaxTuningBytes = 1 << 20;

// Compares exactly, so "bread" does not match "Bread". "None" is a valid answer and differs from
// the empty result for an unknown name.
std::optional<Type> IngredientTypeNamed(const std::string& name) {
    static const std::pair<const char*, Type> names[] = {
        {"None", Type::None},       {"Bread", Type::Bread},     {"Cheese", Type::Cheese},   {"Egg", Type::Egg},
        {"Meat", Type::Meat},       {"Avocado", Type::Avocado}, {"Lettuce", Type::Lettuce},
        {"Onion", Type::Onion},     {"Tomato", Type::Tomato}};
    for (const auto& [n, t] : names)
        if (name == n) return t;
    return std::nullopt;
}

using Range = engine::ValueRange<float>;

// The sweep across the screen, in metres from its centre, over seconds of swing.
constexpr engine::CurveRanges kMotionCurve{{0, 600}, {-20, 20}, {-1000, 1000}};
// Speed factors over the part count or over seconds of play; their product speeds the swing.
constexpr engine::CurveRanges kSpeedCurve{{0, 100000}, {0, 100}, {-1000, 1000}};
// Counted in bytes, not letters: 32 letters of two bytes each just fit.
constexpr size_t kMaxNameBytes = 64;

}  // namespace

// Only the name and the type can reject an entry; another field that is refused keeps its default
// from IngredientDesign. The picture is not read here and stays empty.
std::optional<IngredientDesign> ReadIngredientDesign(const engine::DesignerObject& o) {
    IngredientDesign s;
    const Json& name = o.Member("name");
    if (!name.is_string() || name.get_ref<const std::string&>().empty() ||
        name.get_ref<const std::string&>().size() > kMaxNameBytes) {
        o.Refuse("name", "is " + engine::DesignerValueText(name) + ", not a name of 1 to 64 bytes",
                 "no ingredient from this entry");
        return std::nullopt;
    }
    s.name = name.get<std::string>();
    const Json& typeName = o.Member("type");
    const auto type = typeName.is_string() ? IngredientTypeNamed(typeName.get<std::string>()) : std::nullopt;
    if (!type) {
        o.Refuse("type", "is " + engine::DesignerValueText(typeName) + ", not an ingredient type",
                 "no ingredient from this entry");
        return std::nullopt;
    }
    s.type = *type;
    o.Read("startPart", s.startPart);
    o.ReadChoice("outline", s.outline, {"box", "roundedBox", "ellipse"});
    // Box2D refuses shapes thinner than its contact margin and asserts on enormous ones.
    o.Read("width", s.width, Range{0.05f, 20});
    o.Read("height", s.height, Range{0.05f, 20});
    o.Read("corner", s.corner, Range{0, 10});
    o.Read("mass", s.mass, Range{0.01f, 1000});
    o.Read("landedMass", s.landedMass, Range{0.01f, 1000});
    o.Read("friction", s.friction, Range{0, 10});
    o.Read("angularDrag", s.angularDrag, Range{0, 100});
    return s;
}

namespace {

// Fills only what is empty, so it must run after the file's lists are read; run before, it would
// mix the built-in curve and bread into them.
void ApplyBuiltInContent(StackingTuning& t) {
    if (t.motionCurves.empty()) {
        // Moves from -2 to 2 in one second and, by ping-pong, back in the next: 0 at 0.5 s, 2 at 1
        // s, -2 at 2 s. That goes past both edges of the built-in plate, which lie 1.45 from the
        // centre.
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
        engine::Log::Warning("Stacking tuning: no ingredient may start a game; the first one will");
        // front() is valid because an empty list was given the bread above.
        t.ingredients.front().startPart = true;
    }
}
}  // namespace

StackingTuning StackingTuning::Load(const std::filesystem::path& path) {
    StackingTuning t;
    const auto text = engine::AtomicFile::Read(path, kMaxTuningBytes);
    std::optional<Json> root = text ? engine::ParseJson(*text) : std::nullopt;
    // Valid JSON whose root is not an object, such as an array, is treated like a missing file:
    // one error, and the built-in values stay.
    if (!root || !root->is_object()) {
        engine::Log::Error("Stacking tuning: cannot read '" + path.string() + "'; playing with built-in values.");
        ApplyBuiltInContent(t);
        return t;
    }
    const engine::DesignerObject file(*root, path.string());
    const engine::DesignerObject spawner = file.Object("spawner");
    spawner.Read("respawnDelay", t.respawnDelay, Range{0, 10});
    spawner.Read("dropForce", t.dropForce, Range{0, 100});
    spawner.Read("heightAboveStack", t.heightAboveStack, Range{0.5f, 50});
    for (const engine::DesignerObject& c : spawner.Objects("motionCurves")) {
        // Read into a fresh curve, so a refused entry adds nothing; if all are refused the list
        // stays empty and gets the built-in sweep.
        engine::AnimationCurve curve;
        if (engine::ReadDesignerCurve(c, curve, kMotionCurve)) t.motionCurves.push_back(std::move(curve));
    }
    // The results can be ignored: when a curve is refused the built-in constant 1 stays, and a
    // factor of 1 leaves the speed as it is.
    engine::ReadDesignerCurve(spawner.Object("partSpeedCurve"), t.partSpeedCurve, kSpeedCurve);
    engine::ReadDesignerCurve(spawner.Object("speedIncreaseOverTime"), t.speedIncreaseOverTime, kSpeedCurve);

    const engine::DesignerObject timer = file.Object("timer");
    timer.Read("startingGrace", t.startingGrace, Range{0, 60});
    timer.Read("initialTime", t.initialTime, Range{1, 3600});
    timer.Read("missPenalty", t.missPenalty, Range{0, 3600});
    timer.Read("stackBonus", t.stackBonus, Range{0, 3600});
    timer.Read("maxTime", t.maxTime, Range{1, 3600});
    timer.Read("missedGraceTime", t.missedGraceTime, Range{0, 60});

    const engine::DesignerObject stack = file.Object("stack");
    stack.Read("activeRigidbodyCount", t.activeRigidbodyCount, engine::ValueRange<int>{0, 1000});
    const engine::DesignerObject plate = stack.Object("plate");
    plate.Read("width", t.plateWidth, Range{0.1f, 50});
    plate.Read("height", t.plateHeight, Range{0.05f, 10});
    plate.Read("y", t.plateY, Range{-100, 100});
    const engine::DesignerObject culler = stack.Object("culler");
    culler.Read("y", t.cullerY, Range{-1000, 1000});
    culler.Read("width", t.cullerWidth, Range{0.1f, 1000});
    culler.Read("height", t.cullerHeight, Range{0.1f, 100});

    const engine::DesignerObject camera = file.Object("camera");
    // The backdrop is laid out across the whole view: a far wider one would take for ever to draw.
    camera.Read("orthographicSize", t.orthographicSize, Range{1, 50});
    camera.Read("followOffsetY", t.followOffsetY, Range{-50, 50});
    camera.Read("damping", t.damping, Range{0, 10});
    camera.Read("shakeAmount", t.shakeAmount, Range{0, 10});
    camera.Read("shakeLength", t.shakeLength, Range{0, 10});
    camera.Read("noisePositionAmplitude", t.noisePositionAmplitude, Range{0, 5});
    camera.Read("noiseRollAmplitude", t.noiseRollAmplitude, Range{0, 45});
    camera.Read("noiseFrequency", t.noiseFrequency, Range{0, 100});
    camera.Read("endRestY", t.endRestY, Range{-100, 100});

    // A refused entry is skipped and the rest still load; only when none is left does the built-in
    // bread step in.
    for (const engine::DesignerObject& i : file.Objects("ingredients"))
        if (auto design = ReadIngredientDesign(i)) t.ingredients.push_back(*design);
    ApplyBuiltInContent(t);
    return t;
}
