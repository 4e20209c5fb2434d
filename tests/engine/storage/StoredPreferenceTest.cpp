/*
 * Stores one preference through PlayerPrefs, reads it back as an int, a float and a string, and
 * checks that just the reader of the stored type gets a value. A read of another type gives
 * nullopt and a log message. Each case works in its own temporary data folder, so the shared name
 * "key" carries nothing from one case to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/StoredPreference.h"

namespace engine {

TEST(StoredPreference, EachTypeIsToldFromAbsentAndFromAnotherType) {
    enum Kind { None, Int, Float, Text };
    struct Case {
        Kind stored;
        int i;
        float f;
        const char* s;
        // What the three readers should return. At most one holds a value, and nullopt stands both
        // for an absent key and for a value of another type.
        std::optional<int> asInt;
        std::optional<float> asFloat;
        std::optional<std::string> asString;
    };
    const Case cases[] = {
        {None, 0, 0, "", std::nullopt, std::nullopt, std::nullopt},
        {Int, 0, 0, "", 0, std::nullopt, std::nullopt},  // the defaults' own values are still values
        {Int, 1, 0, "", 1, std::nullopt, std::nullopt},
        {Float, 0, 0.f, "", std::nullopt, 0.f, std::nullopt},
        {Float, 0, 1.f, "", std::nullopt, 1.f, std::nullopt},
        {Float, 0, 0.25f, "", std::nullopt, 0.25f, std::nullopt},
        {Text, 0, 0, "a", std::nullopt, std::nullopt, "a"},
        {Text, 0, 0, "b", std::nullopt, std::nullopt, "b"},
        {Text, 0, 0, "", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " " + std::to_string(c.i) + " " + std::to_string(c.f) + " " +
                     c.s);
        const test::TempDataFolder folder;
        if (c.stored == Int) PlayerPrefs::SetInt("key", c.i);
        if (c.stored == Float) PlayerPrefs::SetFloat("key", c.f);
        if (c.stored == Text) PlayerPrefs::SetString("key", c.s);
        // Capturing starts after the value is stored, so the count below covers the reads alone.
        LogCapture log;
        EXPECT_EQ(StoredInt("key", "Reader"), c.asInt);
        EXPECT_EQ(StoredFloat("key", "Reader"), c.asFloat);
        EXPECT_EQ(StoredString("key", "Reader"), c.asString);
        // Each read of another type than the stored one says so, naming the reader and the key.
        EXPECT_EQ(log.Count("Reader: the preference \"key\" is not stored as"), c.stored == None ? 0 : 2);
        EXPECT_TRUE(c.stored == None || PlayerPrefs::HasKey("key")) << "a read never removes the entry";
    }
}

TEST(StoredPreference, AStoredNaNIsAFloat) {
    const test::TempDataFolder folder;
    PlayerPrefs::SetFloat("key", std::numeric_limits<float>::quiet_NaN());
    // NaN compares unequal even to itself, so a reader that checks a value by comparing it could
    // take this one for missing. For the same reason the result is tested with isnan and not with
    // EXPECT_EQ.
    const std::optional<float> read = StoredFloat("key", "Reader");
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(std::isnan(*read));
}

}  // namespace engine
