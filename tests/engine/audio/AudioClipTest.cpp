/*
 * Builds clips from float samples and checks how they are counted, what is refused and how exactly
 * levels are kept. An unusable format makes FromSamples log an error and return null. Unusable
 * sample values do not: they are replaced, and the clip is still made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using namespace engine;

TEST(AudioClip, LengthCountsFramesNotSamples) {
    auto clip = AudioClip::FromSamples("chord", 100, 2, std::vector<float>(300, 0.25f));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "chord");
    // 300 samples in two channels are 150 frames, and 150 frames at 100 per second last 1.5 s.
    EXPECT_EQ(clip->frameCount(), 150u);
    EXPECT_FLOAT_EQ(clip->lengthSeconds(), 1.5f);
    EXPECT_EQ(clip->sampleCount(), 300u);
}

TEST(AudioClip, RefusesSamplesThatDoNotMakeAClip) {
    struct Case {
        int sampleRate, channels;
        size_t samples;
    };
    // The last case has a valid format, but 11 samples cannot be shared out evenly over two
    // channels.
    for (Case c : {Case{0, 1, 10}, Case{44100, 0, 10}, Case{-8000, 1, 10}, Case{44100, 2, 11}}) {
        // A new capture for each case, so an error logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_EQ(AudioClip::FromSamples("bad", c.sampleRate, c.channels, std::vector<float>(c.samples)),
                  nullptr)
            << c.sampleRate << " Hz, " << c.channels << " channels, " << c.samples << " samples";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip 'bad'"));
    }
    EXPECT_NE(AudioClip::FromSamples("silence", 44100, 1, {}), nullptr);  // an empty clip is still a clip
}

TEST(AudioClip, KeepsSamplesTo16BitsWithOutOfRangeOnesAtFullScaleAndNotNumbersSilent) {
    struct Case {
        float given, kept;
    };
    const Case cases[] = {{0.f, 0.f},    {0.5f, 0.5f},   {-0.25f, -0.25f}, {1.f, 1.f},      {-1.f, -1.f},
                          {1.5f, 1.f},   {-7.f, -1.f},   {1e-6f, 0.f},     {NAN, 0.f},      {INFINITY, 1.f},
                          {-INFINITY, -1.f}};
    std::vector<float> given;
    for (const Case& c : cases) given.push_back(c.given);
    LogCapture log;
    auto clip = AudioClip::FromSamples("levels", 48000, 1, given);
    ASSERT_NE(clip, nullptr);
    // The tolerance is half a 16-bit step, about 0.000015, so a level of 1e-6 may be kept as 0.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(clip->sample(i), cases[i].kept, 0.5f / 32767) << "given " << cases[i].given;
    // Just the NAN counts here. The infinities are treated as levels that are too loud and go to
    // full scale.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioClip 'levels': 1 samples are not numbers"));
}
