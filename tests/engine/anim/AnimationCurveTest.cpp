#include <gtest/gtest.h>

#include <limits>

#include "engine/anim/AnimationCurve.h"

using namespace engine;

TEST(AnimationCurve, EmptyCurveIsZeroAndSingleKeyHoldsItsValue) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(-3), 0.f);
    EXPECT_EQ(empty.Evaluate(2), 0.f);
    EXPECT_EQ(empty.lastKeyTime(), 0.f);
    EXPECT_EQ(empty.firstKeyTime(), 0.f);

    AnimationCurve single({Keyframe{2, 7, 5, 5}});
    single.preWrapMode = WrapMode::Loop;
    single.postWrapMode = WrapMode::PingPong;
    for (float t : {-10.f, 2.f, 2.5f, 40.f}) EXPECT_EQ(single.Evaluate(t), 7.f) << t;
}

TEST(AnimationCurve, HitsEveryKeyValueExactly) {
    AnimationCurve curve({Keyframe{0, 1, 0, 3}, Keyframe{0.5f, -2, 4, -1}, Keyframe{2, 6, 0, 0}});
    EXPECT_EQ(curve.Evaluate(0), 1.f);
    EXPECT_EQ(curve.Evaluate(0.5f), -2.f);
    EXPECT_EQ(curve.Evaluate(2), 6.f);
    EXPECT_EQ(curve.lastKeyTime(), 2.f);
    EXPECT_EQ(curve.firstKeyTime(), 0.f);
}

TEST(AnimationCurve, BetweenKeysUsesHermiteWithOutTangentOfLeftAndInTangentOfRight) {
    // Left key (1, 2) leaves with slope 3, right key (3, 6) arrives with slope -1; the other two
    // tangents are deliberately wild because they must not matter.
    AnimationCurve curve({Keyframe{1, 2, 100, 3}, Keyframe{3, 6, -1, -100}});
    // dt = 2. At s = 0.5: h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125
    //   0.5*2 + 0.125*2*3 + 0.5*6 + (-0.125)*2*(-1) = 1 + 0.75 + 3 + 0.25 = 5
    EXPECT_NEAR(curve.Evaluate(2), 5.f, 1e-5f);
    // At s = 0.25: h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875
    //   1.6875 + 0.84375 + 0.9375 + 0.09375 = 3.5625
    EXPECT_NEAR(curve.Evaluate(1.5f), 3.5625f, 1e-5f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValueUntilTheNextKey) {
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve steppedOut({Keyframe{0, 1, 0, inf}, Keyframe{1, 5, 0, 0}});
    AnimationCurve steppedIn({Keyframe{0, 1, 0, 0}, Keyframe{1, 5, inf, 0}});
    for (float t : {0.f, 0.3f, 0.99f}) {
        EXPECT_EQ(steppedOut.Evaluate(t), 1.f) << t;
        EXPECT_EQ(steppedIn.Evaluate(t), 1.f) << t;
    }
    EXPECT_EQ(steppedOut.Evaluate(1), 5.f);
}

struct WrapCase {
    WrapMode pre, post;
    float time, expected;
};

class AnimationCurveWrap : public testing::TestWithParam<WrapCase> {};

// The curve is the line v = 2t - 1 between keys at t = 1 and t = 3, so any wrapped time is easy to
// check by hand: loop maps t to 1 + (t - 1) mod 2, ping-pong reflects it back into [1, 3].
TEST_P(AnimationCurveWrap, MapsTimesOutsideTheKeysByTheModeOfThatSide) {
    const WrapCase c = GetParam();
    AnimationCurve curve = AnimationCurve::Linear(1, 1, 3, 5);
    curve.preWrapMode = c.pre;
    curve.postWrapMode = c.post;
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AnimationCurveWrap,
    testing::Values(WrapCase{WrapMode::Clamp, WrapMode::Loop, 0, 1},  // holds the first value
                    WrapCase{WrapMode::Clamp, WrapMode::Loop, -20, 1},
                    WrapCase{WrapMode::Loop, WrapMode::Clamp, 4, 5},  // holds the last value
                    WrapCase{WrapMode::PingPong, WrapMode::Clamp, 100, 5},
                    WrapCase{WrapMode::Loop, WrapMode::Clamp, 0.5f, 4},         // 0.5 -> 2.5
                    WrapCase{WrapMode::Loop, WrapMode::Clamp, -2.5f, 2},        // -2.5 -> 1.5
                    WrapCase{WrapMode::Clamp, WrapMode::Loop, 3.5f, 2},         // 3.5 -> 1.5
                    WrapCase{WrapMode::Clamp, WrapMode::Loop, 6.25f, 3.5f},     // 6.25 -> 2.25
                    WrapCase{WrapMode::PingPong, WrapMode::Clamp, 0.5f, 2},     // 0.5 -> 1.5
                    WrapCase{WrapMode::PingPong, WrapMode::Clamp, -1.5f, 4},    // -1.5 -> 2.5
                    WrapCase{WrapMode::Clamp, WrapMode::PingPong, 3.5f, 4},     // 3.5 -> 2.5
                    WrapCase{WrapMode::Clamp, WrapMode::PingPong, 5.5f, 2},     // 5.5 -> 1.5
                    WrapCase{WrapMode::Clamp, WrapMode::PingPong, 7.25f, 4.5f}  // 7.25 -> 2.75
                    ));

// Times that have no place on the curve (a NaN from overflowed arithmetic, an endless time, one so far off
// that wrapping it loses every digit) answer an end value instead of reading outside the keys.
TEST(AnimationCurve, TimesWithNoPlaceOnTheCurveAnswerAnEndValue) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float huge = std::numeric_limits<float>::max();
    struct Case {
        WrapMode mode;
        float time, expected;
    };
    for (const Case& c : {Case{WrapMode::Clamp, nan, 1}, Case{WrapMode::Loop, nan, 1}, Case{WrapMode::PingPong, nan, 1},
                          Case{WrapMode::Clamp, inf, 5}, Case{WrapMode::Loop, inf, 5}, Case{WrapMode::PingPong, inf, 5},
                          Case{WrapMode::Clamp, -inf, 1}, Case{WrapMode::Loop, -inf, 1},
                          Case{WrapMode::PingPong, -inf, 1}}) {
        // Three keys, so a search that ran off either end would land on memory that is not a key.
        AnimationCurve curve({Keyframe{1, 1, 0, 0}, Keyframe{2, 3, 0, 0}, Keyframe{3, 5, 0, 0}});
        curve.preWrapMode = curve.postWrapMode = c.mode;
        EXPECT_EQ(curve.Evaluate(c.time), c.expected) << static_cast<int>(c.mode) << " at " << c.time;
    }
    for (WrapMode mode : {WrapMode::Loop, WrapMode::PingPong})
        for (float time : {huge, -huge, 1e30f, -3e28f}) {
            AnimationCurve curve({Keyframe{1, 1, 0, 0}, Keyframe{2, 3, 0, 0}, Keyframe{3, 5, 0, 0}});
            curve.preWrapMode = curve.postWrapMode = mode;
            const float v = curve.Evaluate(time);
            // Flat tangents keep the curve within its key values.
            EXPECT_GE(v, 1.f) << static_cast<int>(mode) << " at " << time;
            EXPECT_LE(v, 5.f) << static_cast<int>(mode) << " at " << time;
        }
}

TEST(AnimationCurve, KeysStaySortedWhateverTheOrderTheyArrive) {
    AnimationCurve curve({Keyframe{2, 20, 0, 0}, Keyframe{0, 0, 0, 0}});
    EXPECT_EQ(curve.keys()[0].time, 0.f);
    EXPECT_EQ(curve.AddKey(Keyframe{1, 10, 0, 0}), 1);
    EXPECT_EQ(curve.AddKey(Keyframe{5, 50, 0, 0}), 3);
    EXPECT_EQ(curve.AddKey(Keyframe{-1, -10, 0, 0}), 0);
    ASSERT_EQ(curve.length(), 5);
    for (int i = 1; i < curve.length(); ++i) EXPECT_LT(curve.keys()[i - 1].time, curve.keys()[i].time);
    EXPECT_EQ(curve.lastKeyTime(), 5.f);
    EXPECT_EQ(curve.firstKeyTime(), -1.f);

    curve.SetKeys({Keyframe{3, 0, 0, 0}, Keyframe{-4, 0, 0, 0}, Keyframe{1, 0, 0, 0}});
    EXPECT_EQ(curve.firstKeyTime(), -4.f);
    EXPECT_EQ(curve.keys()[1].time, 1.f);
    EXPECT_EQ(curve.lastKeyTime(), 3.f);
}

TEST(AnimationCurve, RefusesASecondKeyAtTheSameTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1, 4), 0);
    EXPECT_EQ(curve.AddKey(1, 9), -1);
    ASSERT_EQ(curve.length(), 1);
    EXPECT_EQ(curve.Evaluate(1), 4.f);
}

TEST(AnimationCurve, KeyAddedByValueFollowsItsNeighbours) {
    AnimationCurve curve;
    curve.AddKey(0, 0);
    EXPECT_EQ(curve.keys()[0].outTangent, 0.f);  // alone: flat
    curve.AddKey(2, 4);
    EXPECT_FLOAT_EQ(curve.keys()[1].inTangent, 2.f);  // towards its one neighbour
    curve.AddKey(1, 3);
    EXPECT_FLOAT_EQ(curve.keys()[1].inTangent, 2.f);  // parallel to the line through both neighbours
    EXPECT_FLOAT_EQ(curve.keys()[1].outTangent, 2.f);
}

TEST(AnimationCurve, RemoveKeyDropsThatKeyAndIgnoresBadIndices) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    curve.AddKey(Keyframe{2, 7, 0, 0});
    curve.RemoveKey(5);
    curve.RemoveKey(-1);
    ASSERT_EQ(curve.length(), 3);
    curve.RemoveKey(2);
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.lastKeyTime(), 1.f);
    EXPECT_EQ(curve.Evaluate(5), 1.f);
}

TEST(AnimationCurve, LinearIsAStraightLineWithSlopeTangents) {
    AnimationCurve curve = AnimationCurve::Linear(2, 10, 4, 0);
    for (float t : {2.f, 2.5f, 3.f, 3.9f}) EXPECT_NEAR(curve.Evaluate(t), 10 - 5 * (t - 2), 1e-4f) << t;
    for (const Keyframe& k : curve.keys()) {
        EXPECT_FLOAT_EQ(k.inTangent, -5.f);
        EXPECT_FLOAT_EQ(k.outTangent, -5.f);
    }
}

TEST(AnimationCurve, ConstantStaysPut) {
    AnimationCurve curve = AnimationCurve::Constant(0, 3, 2.5f);
    for (float t : {-1.f, 0.f, 1.2f, 3.f, 9.f}) EXPECT_FLOAT_EQ(curve.Evaluate(t), 2.5f) << t;
}

TEST(AnimationCurve, EaseInOutStartsAndEndsFlatAndIsSymmetric) {
    AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 2, 4);
    for (const Keyframe& k : curve.keys()) {
        EXPECT_EQ(k.inTangent, 0.f);
        EXPECT_EQ(k.outTangent, 0.f);
    }
    EXPECT_NEAR(curve.Evaluate(1), 2.f, 1e-5f);
    EXPECT_LT(curve.Evaluate(0.2f), 0.2f * 2);  // slower than the straight line at the start
    EXPECT_NEAR(curve.Evaluate(0.5f) + curve.Evaluate(1.5f), 4.f, 1e-5f);
}

TEST(AnimationCurve, DegenerateSpanGivesASingleKey) {
    EXPECT_EQ(AnimationCurve::Linear(1, 3, 1, 8).length(), 1);
    EXPECT_EQ(AnimationCurve::Linear(1, 3, 1, 8).Evaluate(5), 3.f);
    EXPECT_EQ(AnimationCurve::EaseInOut(1, 3, 1, 8).length(), 1);
}
