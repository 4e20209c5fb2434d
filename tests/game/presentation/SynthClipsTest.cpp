/*
 * Runs the same checks over a table of generated sounds: format, length, loudness, clean ends and
 * repeatability. Each check makes its clips anew through the table's functions and works on a
 * plain copy of the samples. The loop flag decides which end check a clip gets, since an effect
 * must fade to silence while a loop must meet its own start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/presentation/SynthClips.h"

using engine::AudioClip;

namespace {
// The name must equal the one the clip itself reports. Rows for effects leave out the loop flag
// and so get false.
struct ClipCase {
    std::string name;
    std::function<std::shared_ptr<const AudioClip>()> make;
    float minSeconds, maxSeconds;
    bool loop = false;
};

// A clip added here is covered by every test that walks the table; only the beat test names its
// clips directly. The table is built on the first call and then shared.
const std::vector<ClipCase>& Clips() {
    static const std::vector<ClipCase> clips = {
        {"LandingThump", SynthClips::LandingThump, 0.1f, 0.4f},
        {"MissWhoosh", SynthClips::MissWhoosh, 0.25f, 0.8f},
        {"UiClick", SynthClips::UiClick, 0.005f, 0.06f},
        {"BonusChime", SynthClips::BonusChime, 0.3f, 1.2f},
        {"MusicLoop", SynthClips::MusicLoop, 7.5f, 8.5f, true},
        {"LandingPat", SynthClips::LandingPat, 0.1f, 0.3f},
        {"UiTap", SynthClips::UiTap, 0.005f, 0.06f},
        {"PowerupRise", SynthClips::PowerupRise, 0.3f, 0.8f},
        {"PurchaseChime", SynthClips::PurchaseChime, 0.4f, 1.0f},
        {"CoinsJingle", SynthClips::CoinsJingle, 0.25f, 0.6f},
        {"TitleMusic", SynthClips::TitleMusic, 9.5f, 10.5f, true},
        {"AmbientTown", SynthClips::AmbientTown, 5.5f, 6.5f, true},
        {"AmbientBirds", SynthClips::AmbientBirds, 6.5f, 7.5f, true},
    };
    return clips;
}

std::vector<float> Floats(const engine::AudioClip& clip) {
    std::vector<float> out(clip.sampleCount());
    for (size_t i = 0; i < out.size(); ++i) out[i] = clip.sample(i);
    return out;
}

float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    return peak;
}

float Rms(const std::vector<float>& s) {
    // Summed in double because a 10 s clip has 480000 squares, and small ones would be lost when
    // added to a large float total.
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}
}  // namespace

TEST(SynthClips, EachIsAMono48kClipOfItsLengthAudibleAndWithinFullScale) {
    for (const ClipCase& c : Clips()) {
        SCOPED_TRACE(c.name);
        // Has to exist before the clip is made, or a warning logged while making it would be
        // missed.
        engine::LogCapture log;
        auto clip = c.make();
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "not numbers"));
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->sampleRate(), 48000);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GE(clip->lengthSeconds(), c.minSeconds);
        EXPECT_LE(clip->lengthSeconds(), c.maxSeconds);
        const std::vector<float> s = Floats(*clip);
        EXPECT_GT(Peak(s), 0.3f);
        EXPECT_LE(Peak(s), 1.f);
        // The peak alone could be one spike: a single full-scale sample among 480000 silent ones
        // has an RMS of about 0.0014 and fails here.
        EXPECT_GT(Rms(s), 0.02f);
    }
}

TEST(SynthClips, EffectsStartAndEndOnSilenceSoTheyNeverClick) {
    for (const ClipCase& c : Clips()) {
        if (c.loop) continue;
        SCOPED_TRACE(c.name);
        const auto clip = c.make();
        const std::vector<float> s = Floats(*clip);
        EXPECT_LT(std::abs(s.front()), 0.01f);
        EXPECT_LT(std::abs(s.back()), 0.01f);
    }
}

TEST(SynthClips, EachLoopJoinsItsEndToItsStartWithoutAClick) {
    for (const ClipCase& c : Clips()) {
        if (!c.loop) continue;
        SCOPED_TRACE(c.name);
        const auto music = c.make();
        const std::vector<float> s = Floats(*music);
        float largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        // The jump heard when playback wraps from the last sample to the first. It must be small
        // in itself and no larger than a step the sound already makes elsewhere.
        const float seam = std::abs(s.front() - s.back());
        EXPECT_LT(seam, 0.01f);
        EXPECT_LE(seam, largestStep);
    }
}

TEST(SynthClips, TheMusicLoopIsAWholeNumberOfBeats) {
    // 120 beats a minute: 24000 frames a beat, so a loop restart always lands on the beat.
    EXPECT_EQ(SynthClips::MusicLoop()->frameCount() % 24000, 0u);
    // The title's 96 beats a minute: 30000 frames a beat.
    EXPECT_EQ(SynthClips::TitleMusic()->frameCount() % 30000, 0u);
}

TEST(SynthClips, SoundsAreTheSameEveryTimeAndLeaveTheGamesRandomSequenceAlone) {
    engine::Random::InitState(1234);
    const engine::Random::State before = engine::Random::GetState();
    for (const ClipCase& c : Clips()) {
        // Made twice in a row and compared exactly, so a sound whose noise carried on from the
        // previous call would differ. Noise has to restart from the same point each time.
        const auto first = c.make(), second = c.make();
        EXPECT_EQ(Floats(*first), Floats(*second)) << c.name;
    }
    const engine::Random::State after = engine::Random::GetState();
    EXPECT_TRUE(std::equal(std::begin(before.s), std::end(before.s), std::begin(after.s)));
}
