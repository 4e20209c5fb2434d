#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using namespace engine;

TEST(AudioClip, LengthCountsFramesNotSamples) {
    auto clip = AudioClip::FromSamples("chord", 100, 2, std::vector<float>(300, 0.25f));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "chord");
    EXPECT_EQ(clip->frameCount(), 150u);
    EXPECT_FLOAT_EQ(clip->lengthSeconds(), 1.5f);
    EXPECT_EQ(clip->samples().size(), 300u);
}

TEST(AudioClip, RefusesSamplesThatDoNotMakeAClip) {
    struct Case {
        int sampleRate, channels;
        size_t samples;
    };
    for (Case c : {Case{0, 1, 10}, Case{44100, 0, 10}, Case{-8000, 1, 10}, Case{44100, 2, 11}}) {
        LogCapture log;
        EXPECT_EQ(AudioClip::FromSamples("bad", c.sampleRate, c.channels, std::vector<float>(c.samples)),
                  nullptr)
            << c.sampleRate << " Hz, " << c.channels << " channels, " << c.samples << " samples";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip 'bad'"));
    }
    EXPECT_NE(AudioClip::FromSamples("silence", 44100, 1, {}), nullptr);  // an empty clip is still a clip
}
