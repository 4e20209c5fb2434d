/*
 * Checks the gain that AudioListener derives from the ducks held at the moment. A Duck holds its
 * level until it is released, assigned over or destroyed, and the lowest level held decides. The
 * gain is shared by the whole process, so each test has to let go of its ducks before the next one
 * starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/AudioListener.h"

using engine::AudioListener;

TEST(AudioListener, TheLowestHeldDuckWinsAndOutOfRangeLevelsAreClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::vector<float> levels;
        float gain;
    };
    const Case cases[] = {
        {{}, 1},     {{0}, 0},     {{0.3f}, 0.3f}, {{0.6f, 0.2f, 0.9f}, 0.2f},
        {{1.5f}, 1}, {{-0.5f}, 0}, {{nan}, 0},     {{0.4f, nan}, 0},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so the ducks of one case are gone before the next case reads
        // the gain.
        std::vector<AudioListener::Duck> held;
        for (float level : c.levels) held.push_back(AudioListener::DuckGameSound(level));
        EXPECT_FLOAT_EQ(AudioListener::Gain(), c.gain) << c.levels.size() << " ducks";
    }
    EXPECT_FLOAT_EQ(AudioListener::Gain(), 1) << "every duck above has gone out of scope";
}

TEST(AudioListener, TheSoundComesBackOnlyWhenTheLastDuckGoes) {
    AudioListener::Duck video = AudioListener::DuckGameSound(0);
    std::optional<AudioListener::Duck> popup(AudioListener::DuckGameSound(0.5f));
    popup->Release();
    EXPECT_FALSE(popup->held());
    EXPECT_FLOAT_EQ(AudioListener::Gain(), 0) << "the video still covers the game";

    AudioListener::Duck moved = std::move(video);
    EXPECT_FALSE(video.held());
    EXPECT_TRUE(moved.held());
    video.Release();  // a moved-from duck releases nothing
    EXPECT_FLOAT_EQ(AudioListener::Gain(), 0);

    // If the assignment kept the old duck, its level of 0 would still win over 0.7.
    moved = AudioListener::DuckGameSound(0.7f);  // the old duck is released by the assignment
    EXPECT_FLOAT_EQ(AudioListener::Gain(), 0.7f);
    moved.Release();
    EXPECT_FLOAT_EQ(AudioListener::Gain(), 1);
}
