/*
 * Checks the shape of the easing curves by calling each getter and evaluating the curve it
 * returns, in most tests over a dense row of evenly spaced samples. The checks are about
 * character, such as exact end points, order against the straight line, overshoot and how often a
 * curve meets 1, so a curve may be retuned as long as these hold. The helpers in the unnamed
 * namespace supply the list of curves, the sampling and the count of crossings, and keep no
 * results between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Ease.h"

using namespace engine;

namespace {

// Pairs a getter with a label, so that a failure inside a loop over all curves says which one
// failed.
struct NamedEase {
    std::string name;
    Ease::CurvePtr (*get)();
};

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// A new curve has to be entered here to get the end point checks.
const std::vector<NamedEase>& AllEases() {
    static const std::vector<NamedEase> eases = {
        {"Linear", Ease::Linear},           {"In", Ease::In},         {"InBack", Ease::InBack},
        {"InStrong", Ease::InStrong},       {"Out", Ease::Out},       {"OutBack", Ease::OutBack},
        {"OutStrong", Ease::OutStrong},     {"InOut", Ease::InOut},   {"InOutBack", Ease::InOutBack},
        {"InOutStrong", Ease::InOutStrong}, {"Bounce", Ease::Bounce}, {"Spring", Ease::Spring},
        {"Wobble", Ease::Wobble},
    };
    return eases;
}

// Returns count + 1 values with both ends included: 400 steps of 0.0025 give 401 samples, the last
// at exactly 1. The cast keeps the division from being done in integers, and count must be above
// zero.
std::vector<float> Samples(const AnimationCurve& curve, int count = 400) {
    std::vector<float> v;
    for (int i = 0; i <= count; ++i) v.push_back(curve.Evaluate(static_cast<float>(i) / count));
    return v;
}

// How often the curve passes from one side of 1 to the other.
int CrossingsOfOne(const std::vector<float>& v) {
    // A side of 0 means that no sample has been clear of 1 yet, so the first one that is sets the
    // side without counting as a crossing.
    int crossings = 0, side = 0;
    for (float x : v) {
        // Samples this close to 1 belong to neither side and leave the remembered side alone. So
        // 0.9, 1.0, 1.1, 0.95 counts two crossings, while 0.9, 1.0, 0.9 counts none.
        if (std::abs(x - 1) < 1e-4f) continue;
        const int s = x > 1 ? 1 : -1;
        if (side != 0 && s != side) ++crossings;
        side = s;
    }
    return crossings;
}

}  // namespace

TEST(Ease, EveryCurveRunsFromZeroToOneAndIsSharedAcrossCalls) {
    for (const NamedEase& e : AllEases()) {
        Ease::CurvePtr curve = e.get();
        ASSERT_NE(curve, nullptr) << e.name;
        // This compares pointers: a second call must return the same object, not just an equal
        // curve.
        EXPECT_EQ(curve, e.get()) << e.name;
        EXPECT_EQ(curve->Evaluate(0), 0.f) << e.name;
        EXPECT_EQ(curve->Evaluate(1), 1.f) << e.name;
        EXPECT_EQ(curve->firstKeyTime(), 0.f) << e.name;
        EXPECT_EQ(curve->lastKeyTime(), 1.f) << e.name;
    }
}

TEST(Ease, PlainEasesRiseSteadilyWithoutLeavingTheRange) {
    for (auto get : {Ease::Linear, Ease::In, Ease::InStrong, Ease::Out, Ease::OutStrong, Ease::InOut,
                     Ease::InOutStrong}) {
        // Within float noise: cubic segments may wobble by a few millionths where the curve is flat.
        const float noise = 1e-5f;
        const std::vector<float> v = Samples(*get());
        // The assert ends the test at the first drop, instead of reporting every later sample of a
        // falling curve.
        for (size_t i = 1; i < v.size(); ++i) ASSERT_GE(v[i], v[i - 1] - noise) << i;
        EXPECT_GE(*std::min_element(v.begin(), v.end()), -noise);
        EXPECT_LE(*std::max_element(v.begin(), v.end()), 1.f + noise);
    }
}

TEST(Ease, InCurvesLagAndOutCurvesLeadTheLineTheStrongOnesMore) {
    const float t = 0.3f;
    EXPECT_NEAR(Ease::Linear()->Evaluate(t), t, 1e-6f);
    EXPECT_LT(Ease::InStrong()->Evaluate(t), Ease::In()->Evaluate(t));
    EXPECT_LT(Ease::In()->Evaluate(t), t);
    EXPECT_GT(Ease::Out()->Evaluate(t), t);
    EXPECT_GT(Ease::OutStrong()->Evaluate(t), Ease::Out()->Evaluate(t));
    // In-outs lag in the first half, cross at the middle and lead in the second.
    for (auto get : {Ease::InOut, Ease::InOutStrong, Ease::InOutBack}) {
        EXPECT_LT(get()->Evaluate(0.25f), 0.25f);
        EXPECT_NEAR(get()->Evaluate(0.5f), 0.5f, 1e-5f);
        EXPECT_GT(get()->Evaluate(0.75f), 0.75f);
    }
    EXPECT_LT(Ease::InOutStrong()->Evaluate(0.25f), Ease::InOut()->Evaluate(0.25f));
}

TEST(Ease, BackCurvesOvershootOnTheirEasedSide) {
    const std::vector<float> in = Samples(*Ease::InBack());
    EXPECT_LT(*std::min_element(in.begin(), in.end()), -0.05f);
    EXPECT_LE(*std::max_element(in.begin(), in.end()), 1.f + 1e-5f);

    const std::vector<float> out = Samples(*Ease::OutBack());
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 1.05f);
    EXPECT_GE(*std::min_element(out.begin(), out.end()), -1e-5f);

    const std::vector<float> inOut = Samples(*Ease::InOutBack());
    EXPECT_LT(*std::min_element(inOut.begin(), inOut.end()), -0.05f);
    EXPECT_GT(*std::max_element(inOut.begin(), inOut.end()), 1.05f);
}

TEST(Ease, BounceTouchesOneSeveralTimesAndNeverPassesIt) {
    // Finer steps than the default make it likelier that a sample lands close enough to a short
    // peak to count as a touch.
    const std::vector<float> v = Samples(*Ease::Bounce(), 1100);
    EXPECT_LE(*std::max_element(v.begin(), v.end()), 1.f + 1e-5f);
    EXPECT_GE(*std::min_element(v.begin(), v.end()), 0.f);
    // Each touch is followed by a fall back and a rise: count the dips below 0.9 after the first touch.
    int touches = 0;
    // The curve starts at 0, so it begins as down. Using two thresholds, above 0.999 to touch and
    // below 0.99 to arm again, keeps several samples around one peak from counting as several
    // touches.
    bool down = true;
    for (float x : v) {
        if (down && x > 0.999f) {
            ++touches;
            down = false;
        } else if (!down && x < 0.99f) {
            down = true;
        }
    }
    EXPECT_GE(touches, 3);
    EXPECT_GT(Ease::Bounce()->Evaluate(0.2f), 0.2f);  // bounces come at the end, so it leads early on
}

TEST(Ease, SpringOvershootsOnceThenSettles) {
    const std::vector<float> v = Samples(*Ease::Spring());
    EXPECT_GT(*std::max_element(v.begin(), v.end()), 1.05f);
    EXPECT_GE(*std::min_element(v.begin(), v.end()), 0.f);
    // With 401 samples this starts at index 320, so the last fifth of the run, from 0.8 on, must
    // stay within 0.01 of the end value.
    for (size_t i = v.size() * 4 / 5; i < v.size(); ++i) EXPECT_NEAR(v[i], 1.f, 0.01f);
}

TEST(Ease, WobbleSwingsBothWaysAroundOneBeforeSettling) {
    const std::vector<float> v = Samples(*Ease::Wobble());
    EXPECT_GE(CrossingsOfOne(v), 3);
    EXPECT_GT(CrossingsOfOne(v), CrossingsOfOne(Samples(*Ease::Spring())));
    for (size_t i = v.size() * 9 / 10; i < v.size(); ++i) EXPECT_NEAR(v[i], 1.f, 0.01f);
}
