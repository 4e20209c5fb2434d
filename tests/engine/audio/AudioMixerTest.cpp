/*
 * Checks the mixer's named levels in decibels and the linear gain its groups make of them. A
 * parameter must be exposed, directly or by adding a group that uses it, before it can be set or
 * read. A group's gain is its own level converted to linear and multiplied by that of its parents,
 * so changing one parameter affects the groups below it as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioMixer.h"

using namespace engine;

TEST(AudioMixer, UnknownParametersAreRefusedAndLeaveTheOutputAlone) {
    AudioMixer mixer("Main");
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", -10));
    float out = 123;
    EXPECT_FALSE(mixer.GetFloat("MusicVolume", out));
    EXPECT_EQ(out, 123);
    mixer.ExposeParameter("MusicVolume", -3);
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", out));
    EXPECT_FLOAT_EQ(out, -3);
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -12.5f));
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", out));
    EXPECT_FLOAT_EQ(out, -12.5f);
    EXPECT_FALSE(mixer.GetFloat("musicvolume", out));  // names are exact
}

TEST(AudioMixer, LevelsStayBetweenSilenceAndTheCeiling) {
    struct Case {
        float set, expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Not a number goes to the floor of -80, so it silences instead of spreading through later
    // sums. SetFloat still reports success when it clamps.
    for (Case c : {Case{-inf, -80}, Case{-200, -80}, Case{std::nanf(""), -80}, Case{35, 20}, Case{inf, 20},
                   Case{-6, -6}}) {
        AudioMixer mixer("Main");
        mixer.ExposeParameter("SFXVolume", 0);
        EXPECT_TRUE(mixer.SetFloat("SFXVolume", c.set));
        float out = 0;
        mixer.GetFloat("SFXVolume", out);
        EXPECT_FLOAT_EQ(out, c.expected) << "set " << c.set;
    }
}

TEST(AudioMixer, DecibelsAndLinearLevelsConvertBothWays) {
    struct Case {
        float dB, linear;
    };
    // The linear level is 10 to the power of dB / 20, so -20 dB gives 0.1 and -6.0206 dB gives
    // 0.5.
    for (Case c : {Case{0, 1}, Case{-20, 0.1f}, Case{-40, 0.01f}, Case{20, 10}, Case{-6.0206f, 0.5f}}) {
        EXPECT_NEAR(AudioMixer::DecibelsToLinear(c.dB), c.linear, 1e-4f) << c.dB << " dB";
        EXPECT_NEAR(AudioMixer::LinearToDecibels(c.linear), c.dB, 1e-3f) << c.linear;
    }
    // The formula alone would give 0.0001 at -80 dB. The floor has to be exact silence.
    EXPECT_EQ(AudioMixer::DecibelsToLinear(-80), 0);
    EXPECT_EQ(AudioMixer::DecibelsToLinear(-120), 0);
    EXPECT_EQ(AudioMixer::LinearToDecibels(0), -80);
    EXPECT_EQ(AudioMixer::LinearToDecibels(-1), -80);
    // 1e-7 would be -140 dB, so it is held at the floor like zero and negative levels.
    EXPECT_EQ(AudioMixer::LinearToDecibels(1e-7f), -80);
}

TEST(AudioMixer, GroupGainMultipliesDownFromItsParents) {
    AudioMixer mixer("Main");
    // A parent has to exist before a group can name it, so groups are added from the top down.
    ASSERT_TRUE(mixer.AddGroup("Master", "MasterVolume"));
    ASSERT_TRUE(mixer.AddGroup("Music", "MusicVolume", "Master"));
    // Refused in turn are a name already in use, a parent that does not exist and an empty name.
    EXPECT_FALSE(mixer.AddGroup("Music", "Other", "Master"));
    EXPECT_FALSE(mixer.AddGroup("Ambience", "AmbienceVolume", "Nowhere"));
    EXPECT_FALSE(mixer.AddGroup("", "Loose"));
    EXPECT_FALSE(mixer.HasGroup("Ambience"));
    float out = 1;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", out));  // exposed at unity gain by the group
    EXPECT_FLOAT_EQ(out, 0);
    EXPECT_FLOAT_EQ(mixer.GroupGain("Music"), 1);
    mixer.SetFloat("MasterVolume", -20);
    mixer.SetFloat("MusicVolume", -6.0206f);
    EXPECT_NEAR(mixer.GroupGain("Master"), 0.1f, 1e-4f);
    // 0.1 from the parent times 0.5 of its own gives 0.05.
    EXPECT_NEAR(mixer.GroupGain("Music"), 0.05f, 1e-4f);
    mixer.SetFloat("MasterVolume", -80);
    EXPECT_EQ(mixer.GroupGain("Music"), 0);
    // An unknown or empty group name means unchanged gain, not silence.
    EXPECT_EQ(mixer.GroupGain("Unknown"), 1);
    EXPECT_EQ(mixer.GroupGain(""), 1);
}
