/*
 * Checks the function that mixes a list of voices into an interleaved float buffer, using small
 * synthetic clips whose samples are known in advance. Most cases build voices with Voice, render
 * them through MixMono and compare the left channel; the stereo and empty cases call MixVoices
 * directly. Mixing updates the voices in place, so position, finished and appliedGain are read
 * back afterwards and carry over when the same vector is mixed twice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/sdl/audio/MixVoices.h"

using engine::AudioClip;
using platform::MixVoice;
using platform::MixVoices;

namespace {
constexpr int kStereo = 2;

// Mono, frame i holding (i + 1) / 100, so which frame was read shows in the output.
// Clips keep 16-bit samples: what comes out is within one step of the floats they were made from.
constexpr float kClipStep = 1.f / 32767;

std::shared_ptr<const AudioClip> Ramp(size_t frames, int rate = 48000) {
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i) samples[i] = static_cast<float>(i + 1) / 100.f;
    return AudioClip::FromSamples("ramp", rate, 1, samples);
}

// The default of 64 frames outlasts every buffer mixed from it here (36 frames at most), so no
// level check runs into the clip's end.
std::shared_ptr<const AudioClip> Constant(float value, size_t frames = 64) {
    return AudioClip::FromSamples("constant", 48000, 1, std::vector<float>(frames, value));
}

MixVoice Voice(std::shared_ptr<const AudioClip> clip, double step = 1, float gain = 1, bool loop = false) {
    MixVoice v;
    v.clip = std::move(clip);
    v.step = step;
    // Equal gains mean there is no volume ramp. If appliedGain started elsewhere, the first frames
    // would slide towards gain and the frame-by-frame comparisons would fail.
    v.gain = v.appliedGain = gain;
    v.loop = loop;
    return v;
}

// Mixes `frames` stereo frames and returns the left channel, checking the right one matches it.
std::vector<float> MixMono(std::vector<MixVoice>& voices, size_t frames) {
    // The 99 filler shows that the mixer overwrites the buffer: a sample left unwritten, or added
    // to, would stand far outside the expected range.
    std::vector<float> out(frames * kStereo, 99.f);
    MixVoices(voices, out, kStereo);
    std::vector<float> left(frames);
    for (size_t f = 0; f < frames; ++f) {
        left[f] = out[f * kStereo];
        EXPECT_EQ(out[f * kStereo + 1], left[f]) << "a mono clip plays the same on both sides, frame " << f;
    }
    return left;
}
}  // namespace

TEST(MixVoices, HalfVolumeGivesHalfTheAmplitude) {
    auto clip = Ramp(32);
    std::vector<MixVoice> voices = {Voice(clip, 1, 0.5f)};
    const std::vector<float> left = MixMono(voices, 32);
    // The expected value comes from the clip's stored sample, not from the ramp formula, so 16-bit
    // rounding is the same on both sides and the tight float comparison holds.
    for (size_t f = 0; f < 32; ++f) EXPECT_FLOAT_EQ(left[f], 0.5f * clip->sample(f));
    EXPECT_DOUBLE_EQ(voices[0].position, 32);
}

TEST(MixVoices, PitchResamplesByLinearInterpolation) {
    struct Case {
        double step;
        std::vector<float> expected;  // the first frames out, from the ramp 0.01, 0.02, ...
    };
    // At step 0.5, output frame 1 reads position 0.5, halfway between 0.01 and 0.02, which gives
    // 0.015.
    const std::vector<Case> cases = {
        {1, {0.01f, 0.02f, 0.03f, 0.04f}},
        {2, {0.01f, 0.03f, 0.05f, 0.07f}},      // every other sample: twice as fast
        {0.5, {0.01f, 0.015f, 0.02f, 0.025f}},  // half speed reads between the samples
    };
    for (const Case& c : cases) {
        std::vector<MixVoice> voices = {Voice(Ramp(32), c.step)};
        const std::vector<float> left = MixMono(voices, c.expected.size());
        for (size_t f = 0; f < c.expected.size(); ++f)
            EXPECT_NEAR(left[f], c.expected[f], kClipStep) << "step " << c.step << ", frame " << f;
        // The playhead counts clip frames, not output frames: four frames out move it to 8 at step
        // 2 and to 2 at step 0.5.
        EXPECT_DOUBLE_EQ(voices[0].position, c.step * static_cast<double>(c.expected.size()));
    }
}

TEST(MixVoices, ALoopWrapsToItsStart) {
    auto clip = Ramp(10);
    std::vector<MixVoice> voices = {Voice(clip, 1, 1, true)};
    const std::vector<float> left = MixMono(voices, 25);
    for (size_t f = 0; f < 25; ++f) EXPECT_FLOAT_EQ(left[f], clip->sample(f % 10)) << "frame " << f;
    // 25 frames are two passes of 10 plus 5, and the stored position is the wrapped 5, not 25.
    EXPECT_DOUBLE_EQ(voices[0].position, 5);
    EXPECT_FALSE(voices[0].finished);
}

TEST(MixVoices, AClipThatEndsFallsSilentAndIsMarkedFinished) {
    auto clip = Ramp(10);
    std::vector<MixVoice> voices = {Voice(clip)};
    const std::vector<float> left = MixMono(voices, 16);
    EXPECT_FLOAT_EQ(left[9], clip->sample(9));
    for (size_t f = 10; f < 16; ++f) EXPECT_EQ(left[f], 0) << "frame " << f;
    EXPECT_TRUE(voices[0].finished);

    // Mixes the same vector again, so the finished mark from the first call has to carry over.
    const std::vector<float> next = MixMono(voices, 4);
    EXPECT_EQ(next, std::vector<float>(4, 0.f)) << "a finished voice stays quiet";
}

TEST(MixVoices, MuteIsSilentWhileThePlayheadMovesOn) {
    std::vector<MixVoice> voices = {Voice(Ramp(100), 1.5, 0)};
    const std::vector<float> left = MixMono(voices, 40);
    EXPECT_EQ(left, std::vector<float>(40, 0.f));
    // 40 frames at step 1.5 reach 60, still inside the 100-frame clip. Skipping muted voices
    // altogether would leave the position at 0, and an unmuted sound would resume late.
    EXPECT_DOUBLE_EQ(voices[0].position, 60);
}

TEST(MixVoices, AHeldPlayheadIsSilentAndStays) {
    // Step 0 means held. The gain is 1 and the ramp holds 0.21 at frame 20, so the silence can
    // only come from the step; without that rule the voice would repeat one sample as a constant
    // offset.
    MixVoice held = Voice(Ramp(100), 0);
    held.position = 20;
    std::vector<MixVoice> voices = {held};
    EXPECT_EQ(MixMono(voices, 8), std::vector<float>(8, 0.f));
    EXPECT_DOUBLE_EQ(voices[0].position, 20);
}

TEST(MixVoices, OverlappingVoicesSumAndLoudSumsAreBentBelowFullScale) {
    std::vector<MixVoice> quiet = {Voice(Constant(0.3f)), Voice(Constant(0.4f))};
    // A sum of 0.7 must come through unbent, so ordinary levels are not coloured by the limiting.
    for (float v : MixMono(quiet, 16)) EXPECT_NEAR(v, 0.7f, kClipStep);

    std::vector<MixVoice> loud = {Voice(Constant(0.7f)), Voice(Constant(0.7f))};
    std::vector<MixVoice> louder = {Voice(Constant(0.9f)), Voice(Constant(0.9f))};
    std::vector<MixVoice> negative = {Voice(Constant(-0.7f)), Voice(Constant(-0.7f))};
    const float l = MixMono(loud, 4)[0];
    const float lr = MixMono(louder, 4)[0];
    // The raw sums are 1.4 and 1.8. A plain clamp would turn both into 1 and fail the "louder
    // stays louder" check, so the curve has to keep rising while staying within 1.
    EXPECT_GT(l, 0.8f);
    EXPECT_LT(l, 1.4f);
    EXPECT_GT(lr, l) << "louder stays louder";
    EXPECT_LE(lr, 1.f);
    EXPECT_FLOAT_EQ(MixMono(negative, 4)[0], -l);
}

TEST(MixVoices, AGainChangeRampsOverTheBufferInsteadOfJumping) {
    MixVoice v = Voice(Constant(0.5f));
    v.appliedGain = 0;  // was muted
    v.gain = 1;
    std::vector<MixVoice> voices = {v};
    const std::vector<float> left = MixMono(voices, 32);
    EXPECT_LT(left.front(), 0.05f);
    EXPECT_NEAR(left.back(), 0.5f, kClipStep);
    for (size_t f = 1; f < left.size(); ++f) EXPECT_GT(left[f], left[f - 1]);
    // Compared exactly: the ramp must end on the gain itself, or the next buffer would begin with
    // another small ramp.
    EXPECT_EQ(voices[0].appliedGain, 1);
    EXPECT_NEAR(MixMono(voices, 4)[0], 0.5f, kClipStep) << "the next buffer starts at the new gain";
}

TEST(MixVoices, AStereoClipKeepsItsSides) {
    auto clip = AudioClip::FromSamples("stereo", 48000, 2, {0.1f, -0.2f, 0.3f, -0.4f});
    std::vector<MixVoice> voices = {Voice(clip)};
    std::vector<float> out(4);
    MixVoices(voices, out, kStereo);
    const std::vector<float> sides = {0.1f, -0.2f, 0.3f, -0.4f};
    for (size_t i = 0; i < sides.size(); ++i) EXPECT_NEAR(out[i], sides[i], kClipStep) << "sample " << i;
}

TEST(MixVoices, NoVoicesIsSilence) {
    std::vector<MixVoice> none;
    // Starts from 0.5 so that silence has to be written even when there is no voice to mix.
    std::vector<float> out(8, 0.5f);
    MixVoices(none, out, kStereo);
    EXPECT_EQ(out, std::vector<float>(8, 0.f));
}
