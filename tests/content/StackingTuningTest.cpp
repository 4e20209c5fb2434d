/*
 * Feeds the tuning loader a JSON file with one thing changed and checks both the values that come
 * out and the error lines that get logged. A test edits a copy of the shipped data and passes it
 * to Load, which writes it to a private folder and reads it back. Built-in values are not written
 * down here: they are read from a load with the field left out, so a new default in the game needs
 * no change in these tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "content/ContentPaths.h"
#include "content/StackingTuning.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"

namespace fs = std::filesystem;
using engine::Json;

namespace {

// The shipped file, changed one field at a time and loaded from a folder of the test's own.
class StackingTuningFile : public testing::Test {
protected:
    // mkdtemp fills in the X's inside the string it is given, so pattern holds the real folder
    // name only after the call. The checks stop the test at once when there is no folder or no
    // shipped file to work from.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "crumbtower-tuning-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        const auto text = engine::AtomicFile::Read(ContentDataDir() / "stacking.json", 1 << 20);
        ASSERT_TRUE(text);
        shipped_ = Json::parse(*text);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Loads `json`; `errors` gets every error line the load wrote.
    StackingTuning Load(const Json& json, std::vector<std::string>* errors = nullptr) {
        const fs::path path = dir_ / "stacking.json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the loader opens it. Log capture starts after that, so only lines
        // written from then on are collected.
        std::ofstream(path) << json.dump(2);
        engine::LogCapture log;
        StackingTuning t = StackingTuning::Load(path);
        if (errors)
            for (const engine::LogLine& line : log.Lines())
                if (line.level == engine::LogLevel::Error) errors->push_back(line.text);
        return t;
    }

    // Works on a copy, so one case cannot leak into the next. The pointer is a path such as
    // /ingredients/0/width; what stands there is replaced, or added if the field is absent.
    Json With(const std::string& pointer, const Json& value) const {
        Json j = shipped_;
        j[Json::json_pointer(pointer)] = value;
        return j;
    }
    // Splits the path into its parent and its last part: for /timer/maxTime, maxTime is erased
    // from the timer object, and for /timer the parent is the whole file. The last part has to be
    // a key of an object, not an index into a list.
    Json Without(const std::string& pointer) const {
        Json j = shipped_;
        const Json::json_pointer p(pointer);
        j[p.parent_pointer()].erase(p.back());
        return j;
    }

    fs::path dir_;
    Json shipped_;
};

using Reading = std::function<std::vector<double>(const StackingTuning&)>;

// The readers turn a field into a list of doubles, so that fields of one number and of two can be
// compared by the same code. Widening a float to a double is exact, so equality still means the
// same float.
Reading Scalar(float StackingTuning::*field) {
    return [field](const StackingTuning& t) { return std::vector<double>{t.*field}; };
}
Reading Vector(engine::Vector2 StackingTuning::*field) {
    return [field](const StackingTuning& t) { return std::vector<double>{(t.*field).x, (t.*field).y}; };
}
Reading FirstIngredient(float IngredientDesign::*field) {
    return [field](const StackingTuning& t) { return std::vector<double>{t.ingredients.front().*field}; };
}

struct FieldCase {
    std::string pointer;  // where the field sits in the file
    std::string name;     // how the error line names it
    Reading read;
    Json good;  // a playable value other than the shipped one
    std::vector<Json> bad;
};

// Kinds of value that no number field takes.
const std::vector<Json> kNotANumber = {"abc", true, Json::array(), Json::object(), 1e39, -1e39};

// A row's pointer and its reader must mean the same field, or the good value would not be seen.
// The good value must also differ from the built-in one, or taking it could not be told from
// ignoring it.
std::vector<FieldCase> FieldCases() {
    using T = StackingTuning;
    // A number can fit a float and still be refused, as 3e38 is for missPenalty, and 1e-6 is above
    // zero but too small for a width. The rigidbody count is tried at both ends of a 32-bit int,
    // past it with 3000000000, and with a fraction in 5.5. Positions such as culler.y may be
    // negative, so their bad values are far too large in either direction. A pair must be a list
    // of exactly two numbers.
    return {
        {"/spawner/respawnDelay", "spawner.respawnDelay", Scalar(&T::respawnDelay), 0.5, {-1, 1e6}},
        {"/spawner/dropForce", "spawner.dropForce", Scalar(&T::dropForce), 2, {-3, 1e20}},
        {"/spawner/heightAboveStack",
         "spawner.heightAboveStack",
         Scalar(&T::heightAboveStack),
         5,
         {0, -4, 1e9}},
        {"/timer/startingGrace", "timer.startingGrace", Scalar(&T::startingGrace), 1, {-1, 1e30}},
        {"/timer/initialTime", "timer.initialTime", Scalar(&T::initialTime), 20, {0, -30, 1e30}},
        {"/timer/missPenalty", "timer.missPenalty", Scalar(&T::missPenalty), 2, {-5, 3e38}},
        {"/timer/stackBonus", "timer.stackBonus", Scalar(&T::stackBonus), 3, {-1.8, 1e10}},
        {"/timer/maxTime", "timer.maxTime", Scalar(&T::maxTime), 60, {0, 1e8}},
        {"/timer/missedGraceTime", "timer.missedGraceTime", Scalar(&T::missedGraceTime), 2, {-1, 1e7}},
        {"/stack/activeRigidbodyCount",
         "stack.activeRigidbodyCount",
         [](const T& t) { return std::vector<double>{static_cast<double>(t.activeRigidbodyCount)}; },
         7,
         {-2147483648LL, -1, 2147483647, 3000000000LL, 5.5}},
        {"/stack/plate/width", "stack.plate.width", Scalar(&T::plateWidth), 3.5, {0, -2.9, 1e20}},
        {"/stack/plate/height", "stack.plate.height", Scalar(&T::plateHeight), 0.3, {0, -1, 1e20}},
        {"/stack/plate/y", "stack.plate.y", Scalar(&T::plateY), 1, {1e20, -1e20}},
        {"/stack/culler/y", "stack.culler.y", Scalar(&T::cullerY), -12, {1e20, -1e9}},
        {"/stack/culler/width", "stack.culler.width", Scalar(&T::cullerWidth), 60, {0, -80, 1e20}},
        {"/stack/culler/height", "stack.culler.height", Scalar(&T::cullerHeight), 3, {0, -2, 1e20}},
        {"/camera/orthographicSize",
         "camera.orthographicSize",
         Scalar(&T::orthographicSize),
         8,
         {1e8, 0, -6}},
        {"/camera/followOffsetY", "camera.followOffsetY", Scalar(&T::followOffsetY), -2, {1e8, -1e8}},
        {"/camera/damping",
         "camera.damping",
         Vector(&T::damping),
         Json::array({0.3, 0.4}),
         {Json::array({1e300, 0.5}), Json::array({0.5, -1}), Json::array({0.5}), Json::array({0.5, 0.5, 0.5}),
          Json::array({0.5, "a"}), 0.5}},
        {"/camera/shakeAmount", "camera.shakeAmount", Scalar(&T::shakeAmount), 1, {-1, 1e12}},
        {"/camera/shakeLength", "camera.shakeLength", Scalar(&T::shakeLength), 0.5, {-0.2, 1e12}},
        {"/camera/noisePositionAmplitude",
         "camera.noisePositionAmplitude",
         Vector(&T::noisePositionAmplitude),
         Json::array({0.1, 0.2}),
         {Json::array({1e300, 1e300}), Json::array({0.1, -0.1}), Json::array({0.1, 1e6})}},
        {"/camera/noiseRollAmplitude",
         "camera.noiseRollAmplitude",
         Scalar(&T::noiseRollAmplitude),
         1,
         {-1, 1e9}},
        {"/camera/noiseFrequency", "camera.noiseFrequency", Scalar(&T::noiseFrequency), 5, {-9, 1e9}},
        {"/camera/endRestY", "camera.endRestY", Scalar(&T::endRestY), 3, {1e9, -1e9}},
        {"/ingredients/0/width",
         "ingredients[0].width",
         FirstIngredient(&IngredientDesign::width),
         1.7,
         {1e20, 0, -1.9, 1e-6}},
        {"/ingredients/0/height",
         "ingredients[0].height",
         FirstIngredient(&IngredientDesign::height),
         0.4,
         {1e20, 0, -0.46}},
        {"/ingredients/0/corner",
         "ingredients[0].corner",
         FirstIngredient(&IngredientDesign::corner),
         0.1,
         {-0.2, 1e20}},
        {"/ingredients/0/mass",
         "ingredients[0].mass",
         FirstIngredient(&IngredientDesign::mass),
         2,
         {0, -1, 1e30}},
        {"/ingredients/0/landedMass",
         "ingredients[0].landedMass",
         FirstIngredient(&IngredientDesign::landedMass),
         4,
         {0, -5, 1e30}},
        {"/ingredients/0/friction",
         "ingredients[0].friction",
         FirstIngredient(&IngredientDesign::friction),
         0.5,
         {-0.9, 1e30}},
        {"/ingredients/0/angularDrag",
         "ingredients[0].angularDrag",
         FirstIngredient(&IngredientDesign::angularDrag),
         3,
         {-2, 1e30}},
    };
}

}  // namespace

TEST_F(StackingTuningFile, TheShippedFileLoadsWithoutAnError) {
    std::vector<std::string> errors;
    const StackingTuning t = Load(shipped_, &errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Bad entries are left out of these lists, so equal counts show that none was dropped.
    EXPECT_EQ(t.motionCurves.size(), shipped_["spawner"]["motionCurves"].size());
    EXPECT_EQ(t.ingredients.size(), shipped_["ingredients"].size());
}

// A bad value keeps the value the game has when the field is left out, and says so in one error line
// naming the file and the field; a good value is taken.
TEST_F(StackingTuningFile, RefusesEveryBadValueOfEachFieldAndKeepsTheBuiltInOne) {
    for (const FieldCase& c : FieldCases()) {
        const std::vector<double> builtIn = c.read(Load(Without(c.pointer)));
        std::vector<std::string> errors;
        const std::vector<double> good = c.read(Load(With(c.pointer, c.good), &errors));
        EXPECT_TRUE(errors.empty()) << c.name << ": " << errors.front();
        // The file holds doubles and the fields are floats. The expected number takes the same
        // rounding, because 0.3 read as a double does not equal 0.3 kept as a float and widened
        // again.
        std::vector<double> expectedGood;
        if (c.good.is_array())
            for (const Json& n : c.good) expectedGood.push_back(static_cast<float>(n.get<double>()));
        else
            expectedGood.push_back(static_cast<float>(c.good.get<double>()));
        EXPECT_EQ(good, expectedGood) << c.name;

        std::vector<Json> bad = c.bad;
        bad.insert(bad.end(), kNotANumber.begin(), kNotANumber.end());
        for (const Json& value : bad) {
            errors.clear();
            const std::vector<double> read = c.read(Load(With(c.pointer, value), &errors));
            EXPECT_EQ(read, builtIn) << c.name << " = " << value.dump();
            ASSERT_EQ(errors.size(), 1u) << c.name << " = " << value.dump();
            // The space after the name makes the match exact at its end, so a line about a longer
            // name that starts the same way does not pass.
            EXPECT_NE(errors[0].find("stacking.json: " + c.name + " "), std::string::npos) << errors[0];
        }
    }
}

TEST_F(StackingTuningFile, RefusesABadCurveWholeAndKeepsTheBuiltInOne) {
    const Json key = Json::array({0, 1.0});
    std::vector<Json> many;
    // 65 keys with times 0 to 64, distinct and rising, so that their number is all there is to
    // object to.
    for (int i = 0; i < 65; ++i) many.push_back(Json::array({i, 1.0}));
    struct CurveCase {
        std::string why;
        Json curve;
        bool speedOnly = false;  // a swinging curve may go below zero
    };
    // A key is a time and a value, optionally followed by two tangents, so three numbers are
    // refused. In the first case 1e30 fits a float, but 1e30 times 1e30 is 1e60, far past the
    // float limit of about 3.4e38.
    const std::vector<CurveCase> cases = {
        {"a value whose products overflow", {{"keys", {{0, 1.0}, {10, 1e30}}}}},
        {"a value beyond float", {{"keys", {{0, 1.0}, {10, 1e300}}}}},
        {"a negative speed", {{"keys", {{0, -1.0}}}}, true},
        {"a time beyond range", {{"keys", {{0, 1.0}, {1e30, 2.0}}}}},
        {"a negative time", {{"keys", {{-5, 1.0}, {10, 2.0}}}}},
        {"a tangent beyond range", {{"keys", {{0, 1.0, 0, 1e30}, {10, 2.0, 0, 0}}}}},
        {"two keys at one time", {{"keys", {{1, 1.0}, {1, 2.0}}}}},
        {"a key of three numbers", {{"keys", {{0, 1.0, 2.0}}}}},
        {"a key that is not numbers", {{"keys", {{"a", 1.0}}}}},
        {"a key that is not a list", {{"keys", {3}}}},
        {"no keys", {{"keys", Json::array()}}},
        {"keys left out", {{"wrap", "clamp"}}},
        {"too many keys", {{"keys", many}}},
        {"an unknown wrap", {{"wrap", "sideways"}, {"keys", {key}}}},
        {"a curve that is not an object", 5},
    };
    // Two curves count as the same when they give the same values at these times. Spread from -1
    // to 1000, they also cover times outside a key range such as 0 to 10, where the wrap decides
    // the result.
    const std::vector<float> times = {-1, 0, 1, 7, 40, 100, 1000};
    auto samples = [&](const engine::AnimationCurve& curve) {
        std::vector<float> v;
        for (float t : times) v.push_back(curve.Evaluate(t));
        return v;
    };
    for (const char* which : {"partSpeedCurve", "speedIncreaseOverTime"}) {
        const std::string pointer = std::string("/spawner/") + which;
        auto curveOf = [&](const StackingTuning& t) {
            return samples(std::string(which) == "partSpeedCurve" ? t.partSpeedCurve
                                                                  : t.speedIncreaseOverTime);
        };
        const std::vector<float> builtIn = curveOf(Load(Without(pointer)));
        for (const CurveCase& c : cases) {
            std::vector<std::string> errors;
            EXPECT_EQ(curveOf(Load(With(pointer, c.curve), &errors)), builtIn) << which << ": " << c.why;
            ASSERT_EQ(errors.size(), 1u) << which << ": " << c.why;
            EXPECT_NE(errors[0].find("stacking.json: spawner." + std::string(which)), std::string::npos)
                << errors[0];
        }
    }
    // A bad swinging curve is left out; the good ones around it stay.
    const size_t shippedCurves = shipped_["spawner"]["motionCurves"].size();
    for (const CurveCase& c : cases) {
        if (c.speedOnly) continue;
        Json j = shipped_;
        // One curve more goes in and one is left out, so the expected count is the shipped number.
        // begin() + 1 needs at least one shipped curve, and the index in the error line is the
        // curve's place in the file.
        j["spawner"]["motionCurves"].insert(j["spawner"]["motionCurves"].begin() + 1, c.curve);
        std::vector<std::string> errors;
        EXPECT_EQ(Load(j, &errors).motionCurves.size(), shippedCurves) << c.why;
        ASSERT_EQ(errors.size(), 1u) << c.why;
        EXPECT_NE(errors[0].find("stacking.json: spawner.motionCurves[1]"), std::string::npos) << errors[0];
    }
}

TEST_F(StackingTuningFile, AnIngredientWithoutANameOrTypeIsLeftOutAndTheRestStay) {
    const size_t shipped = shipped_["ingredients"].size();
    struct Case {
        const char* pointer;
        Json value;
        const char* field;
    };
    // Without a usable name or type, or when the entry is no object at all, the ingredient is
    // dropped; a bad outline or startPart costs just that field. The shipped file needs at least
    // three ingredients for entry 2 to exist.
    for (const Case& c : {Case{"/ingredients/2/name", "", "ingredients[2].name"},
                          Case{"/ingredients/2/name", 7, "ingredients[2].name"},
                          Case{"/ingredients/2/name", std::string(65, 'n'), "ingredients[2].name"},
                          Case{"/ingredients/2/type", "Pickle", "ingredients[2].type"},
                          Case{"/ingredients/2/type", Json::array(), "ingredients[2].type"},
                          Case{"/ingredients/2", "Egg", "ingredients[2]"},
                          Case{"/ingredients/2/outline", "star", "ingredients[2].outline"},
                          Case{"/ingredients/2/startPart", "yes", "ingredients[2].startPart"}}) {
        std::vector<std::string> errors;
        const StackingTuning t = Load(With(c.pointer, c.value), &errors);
        ASSERT_EQ(errors.size(), 1u) << c.pointer;
        EXPECT_NE(errors[0].find(std::string("stacking.json: ") + c.field + " "), std::string::npos)
            << errors[0];
        // True when the whole ingredient is to go: the field has no dot, as in ingredients[2], or
        // the path ends in name or type.
        const bool wholeEntry = std::string(c.field).find('.') == std::string::npos ||
                                std::string(c.pointer).ends_with("name") ||
                                std::string(c.pointer).ends_with("type");
        EXPECT_EQ(t.ingredients.size(), wholeEntry ? shipped - 1 : shipped) << c.pointer;
        if (!wholeEntry) {
            // The value the entry has when the field is left out.
            const StackingTuning builtIn = Load(Without(c.pointer));
            EXPECT_EQ(t.ingredients[2].outline, builtIn.ingredients[2].outline) << c.pointer;
            EXPECT_EQ(t.ingredients[2].startPart, builtIn.ingredients[2].startPart) << c.pointer;
        }
    }
}

TEST_F(StackingTuningFile, ASectionThatIsNotAnObjectKeepsEveryBuiltInValueInIt) {
    for (const char* section : {"spawner", "timer", "stack", "camera"}) {
        Json j = shipped_;
        // A list is valid JSON but the wrong kind here, so the file still parses and it is the
        // section that gets refused.
        j[section] = Json::array({1, 2});
        std::vector<std::string> errors;
        const StackingTuning t = Load(j, &errors);
        const StackingTuning builtIn = Load(Without(std::string("/") + section));
        // One value from each of the four sections is compared every time, so the bad section must
        // fall back and the other three must come through unchanged.
        EXPECT_EQ(t.orthographicSize, builtIn.orthographicSize) << section;
        EXPECT_EQ(t.initialTime, builtIn.initialTime) << section;
        EXPECT_EQ(t.activeRigidbodyCount, builtIn.activeRigidbodyCount) << section;
        EXPECT_EQ(t.respawnDelay, builtIn.respawnDelay) << section;
        ASSERT_EQ(errors.size(), 1u) << section;
        EXPECT_NE(errors[0].find(std::string("stacking.json: ") + section + " "), std::string::npos)
            << errors[0];
    }
}
