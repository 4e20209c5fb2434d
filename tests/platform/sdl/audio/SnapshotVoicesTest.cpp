/*
 * Starts sources in a fresh engine, takes a snapshot of them with SnapshotVoices and checks the
 * MixVoice values that come back. Volume, mute, mixer group and listener duck all end up in a
 * voice's gain, while pitch and sample rates end up in its step. Two tests also pass the snapshot
 * to MixVoices, to show that the gain is what reaches the output buffer. Where time matters,
 * RunFrames has to come between Play and the snapshot, since it moves the playhead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "platform/sdl/audio/SnapshotVoices.h"

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using platform::MixVoice;
using platform::SnapshotVoices;

namespace {
// The rate a voice's step is measured against: clip rate times pitch over output rate, so 24000 *
// 2 / 48000 gives 1.
constexpr int kOutputRate = 48000;

// Every sample has the same value, so one mixed sample shows the gain wherever the playhead is.
// The defaults give 2 s * 48000 = 96000 mono samples.
std::shared_ptr<const AudioClip> Tone(int rate = 48000, float seconds = 2, float value = 0.5f) {
    return AudioClip::FromSamples(
        "tone", rate, 1, std::vector<float>(static_cast<size_t>(seconds * static_cast<float>(rate)), value));
}

// Play() comes after the clip is set, so the source is already playing on return. Callers use the
// pointer only while their engine is in scope.
AudioSource* Speaker(engine::Engine& engine, std::shared_ptr<const AudioClip> clip) {
    auto* source = engine.activeScene().CreateObject("speaker")->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    source->Play();
    return source;
}
}  // namespace

TEST(SnapshotVoices, APlayingClipBecomesAVoiceAtItsPlayheadVolumeAndPitch) {
    engine::Engine engine;
    AudioSource* source = Speaker(engine, Tone(24000));
    source->volume = 0.5f;
    source->pitch = 2;
    source->loop = true;
    engine.RunFrames(30);  // half a second of real time at pitch 2

    const std::vector<MixVoice> voices = SnapshotVoices(AudioSource::All(), nullptr, kOutputRate);
    ASSERT_EQ(voices.size(), 1u);
    const MixVoice& v = voices[0];
    EXPECT_EQ(v.clip, source->clip);
    EXPECT_NEAR(v.position, source->time() * 24000.0, 1e-3);
    EXPECT_NEAR(v.position, 24000.0, 1);  // one second into the clip
    EXPECT_DOUBLE_EQ(v.step, 1.0) << "pitch 2 of a 24 kHz clip moves one clip frame per 48 kHz frame";
    EXPECT_FLOAT_EQ(v.gain, 0.5f);
    EXPECT_FLOAT_EQ(v.appliedGain, 0.5f) << "a fresh voice starts at its gain";
    EXPECT_TRUE(v.loop);
    EXPECT_FALSE(v.oneShot);
    EXPECT_EQ(v.source, source->id());
}

TEST(SnapshotVoices, OneShotsOverlapTheClipWithTheirVolumeScale) {
    engine::Engine engine;
    AudioSource* source = Speaker(engine, Tone());
    source->volume = 0.8f;
    // A separate clip from the looping speaker's, so the checks below can tell the one-shots from
    // the main voice.
    auto shot = Tone(48000, 0.5f);
    source->PlayOneShot(shot, 0.5f);
    source->PlayOneShot(shot);

    const std::vector<MixVoice> voices = SnapshotVoices(AudioSource::All(), nullptr, kOutputRate);
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_FALSE(voices[0].oneShot);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(voices[i].clip, shot);
        EXPECT_TRUE(voices[i].oneShot);
        EXPECT_FALSE(voices[i].loop);
    }
    // The source's volume times the shot's own scale: 0.8 * 0.5 = 0.4. The second shot was given
    // no scale and keeps the full 0.8.
    EXPECT_FLOAT_EQ(voices[1].gain, 0.4f);
    EXPECT_FLOAT_EQ(voices[2].gain, 0.8f);
}

TEST(SnapshotVoices, MuteSilencesTheVoiceButItsPlayheadMovesOn) {
    engine::Engine engine;
    AudioSource* source = Speaker(engine, Tone());
    source->mute = true;
    engine.RunFrames(30);

    std::vector<MixVoice> voices = SnapshotVoices(AudioSource::All(), nullptr, kOutputRate);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].gain, 0);
    EXPECT_NEAR(voices[0].position, 24000.0, 1);
    // Filled with ones so that zeros afterwards prove MixVoices overwrites the buffer, even when
    // the voice is silent.
    std::vector<float> out(256, 1.f);
    platform::MixVoices(voices, out, 2);
    EXPECT_EQ(out, std::vector<float>(256, 0.f));
}

TEST(SnapshotVoices, PausedStoppedAndDisabledSourcesAreNotHeard) {
    engine::Engine engine;
    AudioSource* paused = Speaker(engine, Tone());
    // Pausing has to hold back the one-shot as well as the main clip, or the snapshot would not be
    // empty.
    paused->PlayOneShot(Tone());
    paused->Pause();
    Speaker(engine, Tone())->Stop();
    Speaker(engine, Tone())->SetEnabled(false);
    Speaker(engine, Tone())->gameObject()->SetActive(false);
    EXPECT_TRUE(SnapshotVoices(AudioSource::All(), nullptr, kOutputRate).empty());
}

TEST(SnapshotVoices, TheMixerGroupGainInDecibelsScalesTheVoice) {
    struct Case {
        float groupDb, parentDb, expected;
    };
    // Decibels become a factor of 10^(dB/20), and a parent's factor multiplies the group's. With
    // volume 0.5, -20 dB gives 0.5 * 0.1 = 0.05, and -6.0206 dB on both levels gives 0.5 * 0.5 *
    // 0.5 = 0.125.
    const std::vector<Case> cases = {
        {0, 0, 0.5f},
        {-20, 0, 0.05f},
        {-6.0206f, 0, 0.25f},
        {0, -20, 0.05f},
        {-6.0206f, -6.0206f, 0.125f},
        {AudioMixer::kSilenceDb, 0, 0},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        AudioSource* source = Speaker(engine, Tone());
        source->volume = 0.5f;
        source->outputGroup = "Music";
        auto mixer = std::make_shared<AudioMixer>("Main");
        ASSERT_TRUE(mixer->AddGroup("Master", "MasterVolume"));
        ASSERT_TRUE(mixer->AddGroup("Music", "MusicVolume", "Master"));
        mixer->SetFloat("MusicVolume", c.groupDb);
        mixer->SetFloat("MasterVolume", c.parentDb);

        std::vector<MixVoice> voices = SnapshotVoices(AudioSource::All(), mixer.get(), kOutputRate);
        ASSERT_EQ(voices.size(), 1u);
        EXPECT_NEAR(voices[0].gain, c.expected, 1e-4) << c.groupDb << " dB under " << c.parentDb << " dB";
        std::vector<float> out(8);
        platform::MixVoices(voices, out, 2);
        // The tone's sample value of 0.5 multiplies the gain once more, so a gain of 0.05 is heard
        // as 0.025.
        EXPECT_NEAR(out[0], c.expected * 0.5f, 1e-4) << "heard at the group's level";
    }
}

TEST(SnapshotVoices, AnUnknownGroupPlaysStraightToTheOutput) {
    engine::Engine engine;
    AudioSource* source = Speaker(engine, Tone());
    source->outputGroup = "Nowhere";
    // This mixer has no groups at all, so the name cannot be found and the gain stays at the
    // source's own 1.
    AudioMixer mixer("Main");
    const std::vector<MixVoice> voices = SnapshotVoices(AudioSource::All(), &mixer, kOutputRate);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_FLOAT_EQ(voices[0].gain, 1);
}

TEST(SnapshotVoices, ADuckedListenerSilencesTheGameButNotASourceThatIgnoresIt) {
    engine::Engine engine;
    AudioSource* game = Speaker(engine, Tone());
    AudioSource* video = Speaker(engine, Tone());
    video->ignoreListenerDuck = true;
    {
        // The duck lasts as long as this object, so the inner block's closing brace ends it before
        // the second snapshot.
        engine::AudioListener::Duck duck = engine::AudioListener::DuckGameSound();
        const std::vector<MixVoice> voices = SnapshotVoices(AudioSource::All(), nullptr, kOutputRate);
        ASSERT_EQ(voices.size(), 2u) << "ducked sources go on playing, silently";
        EXPECT_FLOAT_EQ(voices[0].gain, 0);
        EXPECT_FLOAT_EQ(voices[1].gain, 1);
    }
    const std::vector<MixVoice> voices = SnapshotVoices(AudioSource::All(), nullptr, kOutputRate);
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[0].gain, 1) << "the game is heard again once the duck is gone";
    EXPECT_EQ(voices[0].source, game->id());
}
