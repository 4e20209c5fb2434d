/*
 * Samples the noise along 40 units and checks its range, smoothness and repeatability, and that
 * two channels differ.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/PerlinNoise.h"

using namespace engine;

TEST(PerlinNoise, StaysInRangeMovesSmoothlyAndDiffersByChannel) {
    float lo = 0, hi = 0;
    int channelsDiffer = 0;
    for (int i = 0; i < 4000; ++i) {
        const double x = i * 0.01;
        const float v = PerlinNoise::Sample(x, 0);
        ASSERT_LE(std::fabs(v), 1.f) << "x " << x;
        // Gradients are at most 1, so over a step of 0.01 the curve moves little.
        EXPECT_LE(std::fabs(PerlinNoise::Sample(x + 0.01, 0) - v), 0.06f) << "x " << x;
        EXPECT_EQ(PerlinNoise::Sample(x, 0), v);
        if (std::fabs(PerlinNoise::Sample(x, 1) - v) > 0.05f) ++channelsDiffer;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // A constant zero would pass the checks in the loop, so the curve must also swing clearly both
    // ways.
    EXPECT_LT(lo, -0.3f);
    EXPECT_GT(hi, 0.3f);
    // The channels may cross now and then, so they need to differ clearly in only over half of the
    // 4000 samples.
    EXPECT_GT(channelsDiffer, 2000);
}
