/*
 * Checks the three ways of getting at JSON: ParseJson turns text into a value or an empty
 * optional, JsonAs converts one value or gives nullopt, and JsonValue looks up a key and gives the
 * caller's fallback when the key or a fitting value is absent. Accepted text is compared with what
 * Json::parse makes of it. The nesting cases are built around kMaxJsonDepth, so they follow the
 * limit if it changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/NestedJson.h"
#include "engine/storage/Json.h"

namespace engine {
namespace {

TEST(JsonTest, ParseJsonAcceptsAnyJsonValue) {
    for (const char* text : {"{}", "[1, 2]", "3.5", "\"text\"", "null", " {\"a\": {\"b\": [true]}} "}) {
        const std::optional<Json> parsed = ParseJson(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(*parsed, Json::parse(text)) << text;
    }
}

TEST(JsonTest, ParseJsonRefusesBrokenTextWithoutThrowing) {
    for (const char* text : {"", "{", "{\"a\": 1} trailing", "[1,]", "nul", "{'a': 1}", "\"unterminated"})
        EXPECT_FALSE(ParseJson(text).has_value()) << text;
}

TEST(JsonTest, NestingUpToTheLimitIsReadAndDeeperIsRefused) {
    struct Case {
        std::string what;
        std::string text;
        bool read;
    };
    const int limit = kMaxJsonDepth;
    // arrays(3) gives "[[[]]]", three levels.
    const auto arrays = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
    // objects(2) gives {"k": {"k": 1}}. The number in the middle adds no level, so n is the exact
    // depth.
    const auto objects = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += "{\"k\": ";
        return text + "1" + std::string(n, '}');
    };
    const std::vector<Case> cases = {
        {"arrays at the limit", arrays(limit), true},
        {"objects at the limit", objects(limit), true},
        {"arrays one past the limit", arrays(limit + 1), false},
        {"objects one past the limit", objects(limit + 1), false},
        // The outer object is one level, so this nests one past the limit in total.
        {"an object around arrays one past the limit", test::NestedJson(limit), false},
        {"an object around arrays at the limit", test::NestedJson(limit - 1), true},
        {"a hundred thousand levels followed by a key", test::NestedJson(100000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Json> parsed = ParseJson(c.text);
        // Must stop the test on a mismatch, since the comparison below dereferences the parsed
        // value.
        ASSERT_EQ(parsed.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(parsed->dump(), Json::parse(c.text).dump());
        }
    }
}

TEST(JsonTest, ParsedObjectsKeepTheirFieldOrder) {
    // The keys are deliberately not in alphabetical order: an object that sorted its fields would
    // print apple first.
    const std::string text = R"({"zebra":1,"apple":2,"mango":3})";
    EXPECT_EQ(ParseJson(text)->dump(), text);
}

// Shares one document between the test of values that fit and the test of fallbacks, so the same
// field can be seen passing for one type and failing for another.
class JsonValueTest : public ::testing::Test {
protected:
    // big is past the 32-bit maximum of 2147483647 but fits int64_t; huge fits a double but not a
    // float, which ends near 3.4e38.
    const Json doc = Json::parse(
        R"({"int": 5, "neg": -3, "big": 5000000000, "float": 1.5, "huge": 1e300, "bool": true, "text": "hi"})");
};

TEST_F(JsonValueTest, ReadsValuesOfTheAskedType) {
    EXPECT_EQ(JsonValue(doc, "int", 0), 5);
    EXPECT_EQ(JsonValue(doc, "neg", 0), -3);
    // The type is spelled out because the plain 0 would make it int, which cannot hold this value.
    EXPECT_EQ(JsonValue<int64_t>(doc, "big", 0), 5000000000);
    EXPECT_EQ(JsonValue(doc, "float", 0.f), 1.5f);
    EXPECT_EQ(JsonValue(doc, "huge", 0.0), 1e300);
    EXPECT_EQ(JsonValue(doc, "bool", false), true);
    EXPECT_EQ(JsonValue(doc, "text", "fallback"), "hi");
    // Integers are numbers too, for a floating-point reader.
    EXPECT_EQ(JsonValue(doc, "int", 0.0), 5.0);
}

TEST_F(JsonValueTest, FallsBackOnMissingKeyWrongTypeOrNoFit) {
    EXPECT_EQ(JsonValue(doc, "missing", 7), 7);
    EXPECT_EQ(JsonValue(doc, "float", 7), 7);  // no silent truncation
    EXPECT_EQ(JsonValue(doc, "bool", 7), 7);   // a bool is not a number
    EXPECT_EQ(JsonValue(doc, "text", 7), 7);
    EXPECT_EQ(JsonValue(doc, "big", 7), 7);  // does not fit an int
    // A plain conversion of -3 would wrap round to 4294967293; the fallback is expected instead.
    EXPECT_EQ(JsonValue<unsigned>(doc, "neg", 7), 7u);
    EXPECT_EQ(JsonValue(doc, "huge", 7.f), 7.f);     // beyond float's range
    EXPECT_EQ(JsonValue(doc, "int", false), false);  // a number is not a bool
    EXPECT_EQ(JsonValue(doc, "int", "fallback"), "fallback");
}

TEST(JsonTest, JsonValueFallsBackWhenNotAnObject) {
    // The last value is the text "int", the same as the key asked for, and still has no such
    // field.
    for (const Json& j : std::vector<Json>{Json::array({1, 2}), Json(3), Json(nullptr), Json("int")})
        EXPECT_EQ(JsonValue(j, "int", 9), 9) << j.dump();
}

TEST(JsonTest, JsonAsChecksASingleValue) {
    EXPECT_EQ(JsonAs<int>(Json(42)), 42);
    // One past the largest int, so it is refused, while -2147483648 on the next line is exactly
    // the smallest and is taken.
    EXPECT_EQ(JsonAs<int>(Json(2147483648LL)), std::nullopt);
    EXPECT_EQ(JsonAs<int>(Json(-2147483648LL)), INT32_MIN);
    EXPECT_EQ(JsonAs<std::string>(Json("a")), "a");
    EXPECT_EQ(JsonAs<std::string>(Json(1)), std::nullopt);
}

}  // namespace
}  // namespace engine
