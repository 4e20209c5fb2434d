#include <gtest/gtest.h>

#include "game/presentation/ExpectColour.h"

#include "game/presentation/CustomGradient.h"

using engine::Color;

namespace {
const Color kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 0);

CustomGradient ThreeKeys(CustomGradient::BlendMode mode) {
    CustomGradient g;
    g.blendMode = mode;
    g.keys = {{kRed, 0}, {kGreen, 0.5f}, {kBlue, 1}};
    return g;
}

}  // namespace

TEST(CustomGradient, LinearBlendsTheTwoKeysAroundTheTimePerChannelWithAlpha) {
    struct Case {
        float time;
        Color expected;
    };
    const CustomGradient g = ThreeKeys(CustomGradient::BlendMode::Linear);
    for (const Case c : {
             Case{-3, kRed},                           // below the first key
             Case{0.25f, Color(0.5f, 0.5f, 0, 1)},     // halfway between red and green
             Case{0.75f, Color(0, 0.5f, 0.5f, 0.5f)},  // halfway between green and blue, alpha too
             // A key exactly at the time is passed over: the two outer keys are blended.
             Case{0.5f, Color(0.5f, 0, 0.5f, 0.5f)},
             Case{1, kBlue},  // at the last key: the key before it and the last
             Case{7, kBlue},  // above the last key
         }) {
        SCOPED_TRACE(c.time);
        ExpectColour(g.Evaluate(c.time), c.expected);
    }
}

TEST(CustomGradient, DiscreteTakesTheKeyToTheRight) {
    struct Case {
        float time;
        Color expected;
    };
    const CustomGradient g = ThreeKeys(CustomGradient::BlendMode::Discrete);
    for (const Case c :
         {Case{-1, kRed}, Case{0.2f, kGreen}, Case{0.5f, kBlue}, Case{0.7f, kBlue}, Case{2, kBlue}}) {
        SCOPED_TRACE(c.time);
        ExpectColour(g.Evaluate(c.time), c.expected);
    }
}

TEST(CustomGradient, ASingleKeyGivesItsColourEverywhere) {
    for (const auto mode : {CustomGradient::BlendMode::Linear, CustomGradient::BlendMode::Discrete}) {
        CustomGradient g;
        g.blendMode = mode;
        g.keys = {{kGreen, 0.4f}};
        for (float t : {-10.f, 0.f, 0.4f, 0.9f, 50.f}) ExpectColour(g.Evaluate(t), kGreen);
    }
}
