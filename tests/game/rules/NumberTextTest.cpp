/*
 * Checks that F0 turns a float into text without decimals: 1234.49 gives 1234, and the half in
 * 29.5 goes up to 30.
 */
#include <gtest/gtest.h>

#include "game/rules/NumberText.h"

TEST(NumberText, F0RoundsToTheNearestWholeNumber) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case c : {Case{0, "0"}, Case{0.4f, "0"}, Case{0.6f, "1"}, Case{11.6f, "12"}, Case{29.5f, "30"},
                         Case{1234.49f, "1234"}, Case{250, "250"}}) {
        EXPECT_EQ(NumberText::F0(c.value), c.text) << c.value;
    }
}
