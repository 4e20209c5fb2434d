/*
 * Checks that the random streams can be repeated from a seed, keep to their ranges and do not
 * disturb each other. Random::InitState seeds both the main stream and the one behind
 * Presentation, so the tests call it again to replay a sequence and compare. RandomStream objects
 * carry their own state and can hand it over.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using namespace engine;

TEST(Random, SameSeedGivesSameSequence) {
    Random::InitState(1234);
    std::vector<uint32_t> a(20);
    for (auto& v : a) v = Random::NextUInt();
    Random::InitState(1234);
    for (uint32_t v : a) EXPECT_EQ(Random::NextUInt(), v);
    // Even a neighbouring seed has to begin differently.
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
        // Shifts the range to the vector's indexes: 3 goes to 0 and 7 to 4.
        ++hits[static_cast<size_t>(v - 3)];
    }
    // 5000 draws over five values average 1000 each, so 800 leaves room for chance.
    for (int h : hits) EXPECT_GT(h, 800);
    // An empty or reversed range returns its first argument: (4, 4) gives 4 and (5, 2) gives 5.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random::InitState(99);
    // Start at the opposite ends, so the draws themselves have to push them apart.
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

TEST(Random, DrawsForWhatIsShownLeaveTheRulesStreamAlone) {
    // However much the presentation draws in between, the rules see the same sequence.
    for (int shownDraws : {0, 1, 7, 500}) {
        Random::InitState(42);
        std::vector<uint32_t> rules;
        for (int i = 0; i < 10; ++i) {
            rules.push_back(Random::NextUInt());
            // These draws happen only while recording; the replay below makes none.
            for (int k = 0; k < shownDraws; ++k) Random::Presentation().value();
        }
        Random::InitState(42);
        for (size_t i = 0; i < rules.size(); ++i)
            EXPECT_EQ(Random::NextUInt(), rules[i]) << shownDraws << " draws";
    }
}

TEST(Random, TheSeedAlsoFixesWhatIsShownWithoutCopyingTheRules) {
    Random::InitState(5);
    const uint32_t shown = Random::Presentation().NextUInt();
    const uint32_t rule = Random::NextUInt();
    // Without this step, a reseed that ignored the presentation stream could not be told apart so
    // clearly.
    Random::Presentation().NextUInt();  // move it on
    Random::InitState(5);
    EXPECT_EQ(Random::Presentation().NextUInt(), shown);
    EXPECT_NE(shown, rule) << "the two streams do not run in step";
    Random::InitState(6);
    EXPECT_NE(Random::Presentation().NextUInt(), shown);
}

TEST(RandomStream, StreamsWithTheSameSeedAgreeAndKeepTheirOwnPlace) {
    RandomStream a(9), b(9);
    for (int i = 0; i < 5; ++i) a.NextUInt();
    RandomStream c(9);
    for (int i = 0; i < 5; ++i) c.NextUInt();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.NextUInt(), c.NextUInt());
    // b has not drawn yet, so it matches a only if the copied state carries the position too.
    b.SetState(a.GetState());
    EXPECT_EQ(b.NextUInt(), a.NextUInt());
}
