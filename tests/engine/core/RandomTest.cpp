#include <gtest/gtest.h>

#include "engine/core/Random.h"

using namespace engine;

TEST(Random, SameSeedGivesSameSequence) {
    Random::InitState(1234);
    std::vector<uint32_t> a(20);
    for (auto& v : a) v = Random::NextUInt();
    Random::InitState(1234);
    for (uint32_t v : a) EXPECT_EQ(Random::NextUInt(), v);
    Random::InitState(1235);
    EXPECT_NE(Random::NextUInt(), a[0]);
}

TEST(Random, IntRangeExcludesMaxAndCoversEveryValue) {
    Random::InitState(7);
    std::vector<int> hits(5);
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        ++hits[static_cast<size_t>(v - 3)];
    }
    for (int h : hits) EXPECT_GT(h, 800);
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random::InitState(99);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float r = Random::Range(-2.f, 2.f);
        ASSERT_GE(r, -2.f);
        ASSERT_LE(r, 2.f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(3.f, 3.f), 3.f);
}
