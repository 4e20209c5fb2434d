#pragma once
#include <gtest/gtest.h>

#include "engine/core/Math.h"

// Colours computed by blending agree with the expected ones to within float rounding, channel by channel.
inline void ExpectColour(engine::Color actual, engine::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}
