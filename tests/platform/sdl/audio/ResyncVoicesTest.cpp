/*
 * Checks how the voices the game wants are merged with those the audio thread has been playing.
 * ResyncVoices takes the played list, the wanted list, the sample rate and the length of a game
 * frame, and its result follows the wanted list. A wanted voice that matches a played one keeps
 * the played position while the two are close; otherwise it takes the game's position, or zero if
 * it has only just started.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/audio/ResyncVoices.h"

using engine::AudioClip;
using platform::MixVoice;
using platform::ResyncVoices;

namespace {
constexpr int kRate = 48000;
constexpr float kFrame = 1.f / 60;

std::shared_ptr<const AudioClip> Clip(double seconds) {
    return AudioClip::FromSamples("clip", kRate, 1,
                                  std::vector<float>(static_cast<size_t>(seconds * kRate), 0.5f));
}

// A voice at `seconds` into its clip, from source index 1.
MixVoice At(const std::shared_ptr<const AudioClip>& clip, double seconds, bool oneShot = true,
            bool loop = false) {
    MixVoice v;
    v.clip = clip;
    v.position = seconds * kRate;
    v.step = 1;
    v.loop = loop;
    // Every voice from At shares this source, so two of them on one clip can match unless a test
    // changes the source or the one-shot flag.
    v.source = {1, 1};
    v.oneShot = oneShot;
    return v;
}
}  // namespace

TEST(ResyncVoices, TheAudioThreadKeepsItsOwnPlayheadWhenTheGameIsClose) {
    auto clip = Clip(2);
    MixVoice played = At(clip, 1.010);  // the audio thread runs a little ahead of the game
    played.appliedGain = 0.25f;
    MixVoice wanted = At(clip, 1.0);
    wanted.gain = 0.75f;

    // The playheads are 0.010 s apart, or 480 samples. Jumping back to the game's position for so
    // small a gap would replay those samples audibly.
    const std::vector<MixVoice> next = ResyncVoices({played}, {wanted}, kRate, kFrame);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_DOUBLE_EQ(next[0].position, played.position);
    EXPECT_EQ(next[0].gain, 0.75f) << "the game sets the level";
    EXPECT_EQ(next[0].appliedGain, 0.25f) << "and the audio thread ramps to it from where it was";
}

TEST(ResyncVoices, TheGameWinsWhenItsPlayheadIsFarOff) {
    auto clip = Clip(4);
    const std::vector<MixVoice> next =
        ResyncVoices({At(clip, 1.0, false)}, {At(clip, 3.0, false)}, kRate, kFrame);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_DOUBLE_EQ(next[0].position, 3.0 * kRate);
}

TEST(ResyncVoices, ASoundStartedThisFrameStartsAtItsFirstSample) {
    auto clip = Clip(0.5);
    // The wanted voice is already one frame in, 48000 / 60 = 800 samples. Taking that position as
    // it stands would cut off the sound's attack.
    const std::vector<MixVoice> next = ResyncVoices({}, {At(clip, kFrame)}, kRate, kFrame);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].position, 0);

    const std::vector<MixVoice> older = ResyncVoices({}, {At(clip, 0.3)}, kRate, kFrame);
    EXPECT_DOUBLE_EQ(older[0].position, 0.3 * kRate)
        << "one the audio thread never had joins where the game is";
}

TEST(ResyncVoices, ARestartedClipStartsOver) {
    auto clip = Clip(4);
    // The playheads are far apart, as in the case where the game wins, but the wanted one is only
    // a frame old, so the result is 0 and not 800.
    const std::vector<MixVoice> next =
        ResyncVoices({At(clip, 2.5, false)}, {At(clip, kFrame, false)}, kRate, kFrame);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].position, 0);
}

TEST(ResyncVoices, ASoundTheAudioThreadFinishedIsNotPlayedAgain) {
    auto clip = Clip(0.3);
    MixVoice ended = At(clip, 0.3);
    ended.finished = true;
    // The game is 0.01 s behind and still lists the sound. The finished voice is kept, not
    // replaced, so its last 480 samples are not heard twice.
    const std::vector<MixVoice> next = ResyncVoices({ended}, {At(clip, 0.29)}, kRate, kFrame);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_TRUE(next[0].finished);
}

TEST(ResyncVoices, ANewPlayOfAShortClipIsHeardEvenRightAfterTheLastEnded) {
    auto click = Clip(0.03);
    MixVoice ended = At(click, 0.03);
    ended.finished = true;
    // The gap is only 0.02 s, so distance alone would call this the ended sound. What marks a new
    // play is that the wanted playhead, at 0.01 s, lies within the first frame of 1/60 s.
    const std::vector<MixVoice> next = ResyncVoices({ended}, {At(click, 0.01)}, kRate, kFrame);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_FALSE(next[0].finished);
    EXPECT_EQ(next[0].position, 0);
}

TEST(ResyncVoices, OnlyTheSameSourceAndClipAreTheSameSound) {
    auto clip = Clip(2);
    MixVoice otherSource = At(clip, 1.01);
    otherSource.source = {2, 1};
    // A second clip object with the same name and samples: clips match by identity, not by
    // content.
    MixVoice otherClip = At(Clip(2), 1.01);
    MixVoice notOneShot = At(clip, 1.01, false);
    const std::vector<MixVoice> next =
        ResyncVoices({otherSource, otherClip, notOneShot}, {At(clip, 1.0)}, kRate, kFrame);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_DOUBLE_EQ(next[0].position, 1.0 * kRate);
}

TEST(ResyncVoices, TwoPlaysOfOneClipKeepTheirOwnPlayheads) {
    auto clip = Clip(2);
    // Each played voice is 0.02 s ahead of its own partner and about 0.4 s from the other, so a
    // mix-up would show in the positions.
    const std::vector<MixVoice> next =
        ResyncVoices({At(clip, 0.52), At(clip, 0.12)}, {At(clip, 0.5), At(clip, 0.1)}, kRate, kFrame);
    ASSERT_EQ(next.size(), 2u);
    EXPECT_DOUBLE_EQ(next[0].position, 0.52 * kRate);
    EXPECT_DOUBLE_EQ(next[1].position, 0.12 * kRate);
}

TEST(ResyncVoices, ALoopThatWrappedOnTheAudioThreadIsStillTheSameSound) {
    auto clip = Clip(8);
    // Measured across the loop's seam, 7.99 s and 0.01 s of an 8 s clip are 0.02 s apart, not 7.98
    // s.
    const std::vector<MixVoice> next =
        ResyncVoices({At(clip, 0.01, false, true)}, {At(clip, 7.99, false, true)}, kRate, kFrame);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_DOUBLE_EQ(next[0].position, 0.01 * kRate);
}

TEST(ResyncVoices, SoundsTheGameNoLongerWantsAreDropped) {
    auto clip = Clip(2);
    EXPECT_TRUE(ResyncVoices({At(clip, 1.0), At(clip, 0.5, false)}, {}, kRate, kFrame).empty());
}
