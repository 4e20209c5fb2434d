/*
 * Checks the audio service itself: the single copy that survives scene loads, the choice and pitch
 * of random effects, one-shots, music restarts and the mute functions. Random effects play as the
 * effects source's main clip and replace each other, while one-shots are layered over that clip.
 * Except in the first test, which loads scenes, the service is added straight to the active scene
 * by the rig. Most checks need no frame, as the calls take effect at once; frames are run where
 * playback time has to pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AudioRig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"

using audio_test::AddAudioManager;
using audio_test::Clip;
using audio_test::OneShots;

TEST(AudioManager, TheFirstCopyIsKeptAcrossScenesAndLaterCopiesRemoveThemselves) {
    engine::Engine engine;
    engine::SceneManager::Register("WithAudio", [](engine::Scene& s) { AddAudioManager(s); });
    ASSERT_TRUE(engine.LoadSceneNow("WithAudio"));
    AudioManager* first = AudioManager::Instance();
    ASSERT_NE(first, nullptr);
    first->PlayMusic(Clip("tune", 5));
    engine.RunFrames(30);

    // The second load builds another service, which has to give way to the first. The frame after
    // it lets the copy's removal finish before the sources are counted.
    ASSERT_TRUE(engine.LoadSceneNow("WithAudio"));
    engine.Frame();
    EXPECT_EQ(AudioManager::Instance(), first);
    int managers = 0;
    // Counts sources whose object carries an AudioManager. One service has five, so a copy left
    // behind would give 10.
    for (engine::AudioSource* a : engine::AudioSource::All())
        managers += a->gameObject()->GetComponent<AudioManager>() ? 1 : 0;
    EXPECT_EQ(managers, 5) << "only the first copy's five sources are left";
    EXPECT_TRUE(first->musicSource->isPlaying()) << "the music carries on over the scene load";
    // Thirty frames passed before the second load and one after it, so a restart at the load would
    // leave the time close to 0.
    EXPECT_GT(first->musicSource->time(), 0.4f);
}

TEST(AudioManager, ARandomEffectPicksItsPitchFromThePresentationStreamAndCutsOffTheOneBefore) {
    engine::Engine engine;
    AudioManager* audio = AddAudioManager(engine.activeScene());
    const AudioClipList clips = {Clip("a"), Clip("b"), Clip("c")};
    engine::Random::InitState(99);
    // A snapshot of the game's random state, taken before the effects and compared at the end. The
    // seed only fixes a starting point; what matters is that 200 effects leave the state
    // unchanged.
    const engine::Random::State rules = engine::Random::GetState();

    std::vector<std::string> picked;
    // Both start outside the pitch range of 0.95 to 1.05, so the first pitch replaces them.
    float lowest = 2, highest = 0;
    for (int i = 0; i < 200; ++i) {
        audio->RandomSoundEffectLanding(clips);
        const float pitch = audio->effectsSource->pitch;
        lowest = std::min(lowest, pitch);
        highest = std::max(highest, pitch);
        ASSERT_TRUE(audio->effectsSource->isPlaying());
        EXPECT_EQ(audio->effectsSource->time(), 0) << "each random effect starts from its beginning";
        picked.push_back(audio->effectsSource->clip->name());
    }
    EXPECT_GE(lowest, 0.95f);
    EXPECT_LE(highest, 1.05f);
    // Below 0.96 lies a tenth of the range. If pitches are spread evenly, the chance that 200
    // draws all miss it is 0.9 to the power 200, under one in a billion.
    EXPECT_LT(lowest, 0.96f) << "the whole range is used";
    EXPECT_GT(highest, 1.04f);
    for (const char* name : {"a", "b", "c"})
        EXPECT_NE(std::find(picked.begin(), picked.end(), name), picked.end()) << name << " never picked";
    EXPECT_TRUE(audio->effectsSource->oneShots().empty()) << "random effects replace each other";
    const engine::Random::State after = engine::Random::GetState();
    EXPECT_TRUE(std::equal(std::begin(rules.s), std::end(rules.s), std::begin(after.s)))
        << "the game's own random sequence moved";
}

TEST(AudioManager, APowerupOneShotOverlapsTheRandomEffectAtItsPitch) {
    engine::Engine engine;
    AudioManager* audio = AddAudioManager(engine.activeScene());
    audio->RandomSoundEffectMiss({Clip("miss")});
    // Kept to show that the one-shots do not draw a new pitch, which would be heard on the effect
    // already playing.
    const float pitch = audio->effectsSource->pitch;
    audio->PlaySFXsPowerUps(Clip("powerup"));
    audio->Play(Clip("coins"));

    EXPECT_EQ(audio->effectsSource->clip->name(), "miss");
    EXPECT_TRUE(audio->effectsSource->isPlaying()) << "a one-shot never cuts the random effect";
    EXPECT_EQ(OneShots(*audio), (std::vector<std::string>{"powerup", "coins"}));
    EXPECT_EQ(audio->effectsSource->pitch, pitch);
}

TEST(AudioManager, AnEmptyListPlaysNothingAndSaysSo) {
    engine::Engine engine;
    AudioManager* audio = AddAudioManager(engine.activeScene());
    // Has to be in place before the call, since the warning is logged during it.
    engine::LogCapture log;
    audio->RandomSoundEffectUI({});
    EXPECT_FALSE(audio->effectsSource->isPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "empty list"));
}

TEST(AudioManager, PlayingTheSameMusicAgainRestartsItFromTheBeginning) {
    engine::Engine engine;
    AudioManager* audio = AddAudioManager(engine.activeScene());
    const auto tune = Clip("tune", 5);
    audio->PlayMusic(tune);
    engine.RunFrames(60);
    ASSERT_GT(audio->musicSource->time(), 0.9f);
    // Passes the very same clip object, so the service must not skip the call because that clip is
    // already playing.
    audio->PlayMusic(tune);
    EXPECT_EQ(audio->musicSource->time(), 0);
    EXPECT_TRUE(audio->musicSource->isPlaying());
}

// Unlike the AudioController muters, these leave the other group alone: muting music keeps effects
// at 0.3, and muting effects keeps music and the three layers at 0.3.
TEST(AudioManager, MuteFunctionsSetTheLevelsTheyOwnAndNoOthers) {
    struct Case {
        const char* name;
        void (AudioManager::*call)();
        float effects, music, layer1, layer2, layer3;
    };
    // Every source starts at 0.3, so a level a method should not touch shows as 0.3.
    const Case cases[] = {
        {"musicMuterFunction", &AudioManager::musicMuterFunction, 0.3f, 0, 0, 0, 0},
        {"unmusicMuterFunction", &AudioManager::unmusicMuterFunction, 0.3f, 1, 0.5f, 0.2f, 0.2f},
        {"sfxMuterFunction", &AudioManager::sfxMuterFunction, 0, 0.3f, 0.3f, 0.3f, 0.3f},
        {"unsfxMuterFunction", &AudioManager::unsfxMuterFunction, 0.5f, 0.3f, 0.3f, 0.3f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        AudioManager* audio = AddAudioManager(engine.activeScene());
        const std::vector<engine::AudioSource*> sources = {
            audio->effectsSource.get(), audio->musicSource.get(), audio->ambientLayer1.get(),
            audio->ambientLayer2.get(), audio->ambientLayer3.get()};
        for (engine::AudioSource* source : sources) source->volume = 0.3f;
        (audio->*c.call)();
        const std::vector<float> expected = {c.effects, c.music, c.layer1, c.layer2, c.layer3};
        for (size_t i = 0; i < sources.size(); ++i)
            EXPECT_FLOAT_EQ(sources[i]->volume, expected[i]) << "source " << i;
    }
}

TEST(AudioManager, TheBirdsAreMutedByFlagWithTheirLevelKept) {
    engine::Engine engine;
    AudioManager* audio = AddAudioManager(engine.activeScene());
    audio->muteAmbientLayer2Birds();
    EXPECT_TRUE(audio->ambientLayer2->mute);
    // The mute flag silences the layer without changing its volume, so clearing the flag is enough
    // to bring the old level back.
    EXPECT_FLOAT_EQ(audio->ambientLayer2->volume, AudioManager::kAmbientLayerVolume);
    EXPECT_FALSE(audio->ambientLayer1->mute);
    audio->unmuteAmbientLayer2Birds();
    EXPECT_FALSE(audio->ambientLayer2->mute);
}
