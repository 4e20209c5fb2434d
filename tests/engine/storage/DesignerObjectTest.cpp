/*
 * Checks how DesignerObject reads typed fields out of a JSON object. A value that fits overwrites
 * the caller's variable and the read returns true; a missing or refused one leaves the variable
 * alone and returns false. A refusal is also logged as an error, while a missing field is not
 * logged. The tests build the JSON in a local that outlives the DesignerObject made from it, open
 * a LogCapture before the first read, and compare the captured errors with the outcome.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DesignerObject.h"

using engine::DesignerObject;
using engine::Json;

namespace {

// Keeps the order in which the lines were logged, which the path test needs when it compares the
// whole list.
std::vector<std::string> Errors(const engine::LogCapture& log) {
    std::vector<std::string> errors;
    for (const engine::LogLine& line : log.Lines())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    return errors;
}

}  // namespace

// Values that can only come from code (NaN, infinity) are refused like any other out-of-range value.
TEST(DesignerObject, ANumberIsTakenOnlyWhenItIsFiniteOfItsKindAndInRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Json value;
        bool takenAsFloat, takenAsInt;
    };
    // 2.5 lies in the range but has a fraction, so it is taken as a float and refused as an int.
    // 1e39 is finite as a double yet past the largest float, and "2" shows that text is not
    // converted to a number.
    for (const Case& c : {Case{2, true, true}, Case{-3, true, true}, Case{10, true, true},
                          Case{2.5, true, false}, Case{10.5, false, false}, Case{-3.5, false, false},
                          Case{nan, false, false}, Case{inf, false, false}, Case{-inf, false, false},
                          Case{1e39, false, false}, Case{4294967296LL, false, false}, Case{"2", false, false},
                          Case{true, false, false}, Case{Json::array({2}), false, false}}) {
        const Json file = {{"n", c.value}};
        const DesignerObject o(file, "test.json");
        engine::LogCapture log;
        // 7 is inside the range but equals none of the case values, so an untouched variable
        // cannot be mistaken for a successful read.
        float f = 7;
        EXPECT_EQ(o.Read("n", f, {-3, 10}), c.takenAsFloat) << c.value.dump();
        // get runs just for taken cases; on the text "2" it would throw.
        EXPECT_EQ(f, c.takenAsFloat ? c.value.get<float>() : 7.f) << c.value.dump();
        int i = 7;
        EXPECT_EQ(o.Read("n", i, {-3, 10}), c.takenAsInt) << c.value.dump();
        EXPECT_EQ(i, c.takenAsInt ? c.value.get<int>() : 7) << c.value.dump();
        // For 2.5 this is 0 + 1 = 1 error, for 10.5 it is 1 + 1 = 2.
        const size_t refusals = (c.takenAsFloat ? 0 : 1) + (c.takenAsInt ? 0 : 1);
        const std::vector<std::string> errors = Errors(log);
        ASSERT_EQ(errors.size(), refusals) << c.value.dump();
        for (const std::string& e : errors) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            EXPECT_EQ(e.rfind("test.json: n is ", 0), 0u) << e;
            EXPECT_NE(e.find("-3 to 10; keeping 7"), std::string::npos) << e;
        }
    }
}

TEST(DesignerObject, AMissingFieldKeepsItsValueSilently) {
    const Json file = {{"other", 1}};
    const DesignerObject o(file, "test.json");
    engine::LogCapture log;
    // None of the starting values is the zero or empty value of its type, so a read that cleared
    // its target would be noticed.
    float f = 7;
    int i = 8;
    bool b = true;
    engine::Vector2 v{1, 2};
    std::string choice = "box";
    EXPECT_FALSE(o.Read("n", f, {0, 10}));
    EXPECT_FALSE(o.Read("n", i, {0, 10}));
    EXPECT_FALSE(o.Read("n", b));
    EXPECT_FALSE(o.Read("n", v, {0, 10}));
    EXPECT_FALSE(o.ReadChoice("n", choice, {"box", "ellipse"}));
    EXPECT_FALSE(o.Object("n").present());
    EXPECT_TRUE(o.Objects("n").empty());
    EXPECT_EQ(f, 7.f);
    EXPECT_EQ(i, 8);
    EXPECT_TRUE(b);
    EXPECT_EQ(v, engine::Vector2(1, 2));
    EXPECT_EQ(choice, "box");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(DesignerObject, ErrorsNameTheFieldByItsPathThroughObjectsAndLists) {
    const Json file = {{"camera", {{"shake", {{"amount", -1}}}}},
                       {"parts", Json::array({{{"w", 1}}, 5, {{"w", "wide"}, {"kind", "star"}, {"on", 1}}})},
                       {"timer", 3},
                       {"list", "no"}};
    const DesignerObject o(file, "data/test.json");
    engine::LogCapture log;
    float amount = 1;
    o.Object("camera").Object("shake").Read("amount", amount, {0, 5});
    const std::vector<DesignerObject> parts = o.Objects("parts");
    ASSERT_EQ(parts.size(), 2u);  // the entry that is not an object is left out
    float w = 2;
    // parts[1] here is the third entry of the file's list. The errors still call it parts[2],
    // because paths count positions in the file and not in the returned vector.
    EXPECT_TRUE(parts[0].Read("w", w, {0, 5}));
    EXPECT_EQ(w, 1.f);
    EXPECT_FALSE(parts[1].Read("w", w, {0, 5}));
    std::string kind = "box";
    EXPECT_FALSE(parts[1].ReadChoice("kind", kind, {"box", "ellipse"}));
    bool on = false;
    EXPECT_FALSE(parts[1].Read("on", on));
    EXPECT_FALSE(o.Object("timer").present());
    EXPECT_TRUE(o.Objects("list").empty());
    // The order follows the calls above: the entry 5 is reported by Objects() itself, before the
    // fields of parts[2] are read. That refused w keeps 1 and not 2, since the read from parts[0]
    // had already changed it.
    const std::vector<std::string> expected = {
        "data/test.json: camera.shake.amount is -1, not a number from 0 to 5; keeping 1",
        "data/test.json: parts[1] is not an object; keeping nothing of it",
        "data/test.json: parts[2].w is \"wide\", not a number from 0 to 5; keeping 1",
        "data/test.json: parts[2].kind is \"star\", not one of box, ellipse; keeping 'box'",
        "data/test.json: parts[2].on is 1, not true or false; keeping false",
        "data/test.json: timer is not an object; keeping every built-in value in it",
        "data/test.json: list is not a list; keeping the built-in list",
    };
    EXPECT_EQ(Errors(log), expected);
}
