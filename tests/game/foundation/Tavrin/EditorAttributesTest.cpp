/*
 * Checks three small value classes by building each with constructor arguments and reading back
 * its public fields. HideIfAttribute is also asked to decide, through DoDisplay. Nothing is shared
 * between tests, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "game/foundation/Tavrin/CurveRangeAttribute.h"
#include "game/foundation/Tavrin/HideIfAttribute.h"
#include "game/foundation/Tavrin/MinMaxRangeAttribute.h"

TEST(EditorAttributes, CurveRangeLeavesBoundsNotGivenAtTheFloatExtremes) {
    const Tavrin::CurveRangeAttribute xOnly(0.f, 2.f);
    EXPECT_EQ(xOnly.minX, 0.f);
    EXPECT_EQ(xOnly.maxX, 2.f);
    // Bounds left out become the largest finite floats, not infinity, and the literals match them
    // exactly.
    EXPECT_EQ(xOnly.minY, -3.4028235e38f);
    EXPECT_EQ(xOnly.maxY, 3.4028235e38f);

    const Tavrin::CurveRangeAttribute all(-1.f, 1.f, -5.f, 5.f);
    EXPECT_EQ(all.minX, -1.f);
    EXPECT_EQ(all.maxX, 1.f);
    EXPECT_EQ(all.minY, -5.f);
    EXPECT_EQ(all.maxY, 5.f);
}

TEST(EditorAttributes, MinMaxRangeConvertsAnIntegerPair) {
    const Tavrin::MinMaxRangeAttribute ints(2, 9);
    // Small whole numbers convert to float without rounding, so exact comparison holds.
    EXPECT_EQ(ints.min, 2.f);
    EXPECT_EQ(ints.max, 9.f);
    const Tavrin::MinMaxRangeAttribute floats(0.25f, 0.75f);
    EXPECT_EQ(floats.min, 0.25f);
    EXPECT_EQ(floats.max, 0.75f);
}

TEST(EditorAttributes, HideIfDisplaysExactlyWhenTheBoolMatchesTheComparer) {
    const Tavrin::HideIfAttribute byDefault("useConstant");
    EXPECT_EQ(byDefault.boolName, "useConstant");
    EXPECT_TRUE(byDefault.comparer);
    struct Case {
        bool comparer, value, shown;
    };
    // All four combinations are listed: the field shows when value equals comparer, so false with
    // false also shows.
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, false, true},
                          Case{false, true, false}}) {
        EXPECT_EQ(Tavrin::HideIfAttribute("flag", c.comparer).DoDisplay(c.value), c.shown)
            << "comparer " << c.comparer << ", value " << c.value;
    }
}
