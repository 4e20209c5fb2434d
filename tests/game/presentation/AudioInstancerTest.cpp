/*
 * Checks which clips start when a scene with an AudioInstancer loads, and that its effect methods
 * play through the audio service. The registered scenes each build their own service, but the
 * first one survives later loads, so sounds started in one scene can still be heard in the next.
 * The tests load a scene, run a frame and then read the clip names on the surviving service's
 * sources. The scene registry is global, so each test registers these builders again before
 * loading.
 */
#include <gtest/gtest.h>

#include <string>

#include "AudioRig.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/presentation/AudioInstancer.h"

using audio_test::Clip;

namespace {
// Every scene name given holds the audio service (the first one kept) and an instancer with named clips.
void RegisterAudioScenes() {
    for (const char* name : {"TitleScene", "StackingGame", "HalloweenStackingGame"})
        engine::SceneManager::Register(name, [](engine::Scene& s) {
            audio_test::AddAudioManager(s);
            auto* instancer = s.CreateObject("AudioInstancer")->AddComponent<AudioInstancer>();
            instancer->titleMusic = Clip("title", 10);
            instancer->inGameMusic = Clip("game", 10);
            instancer->ambientLyr1 = Clip("town", 10);
            instancer->ambientLyr2 = Clip("birds", 10);
            // Each effect list holds a single clip, so the random choice has one possible result
            // and the test can expect it by name.
            instancer->uISoundSFX = {Clip("click")};
            instancer->landingSoundSFX = {Clip("thump")};
            instancer->missSoundSFX = {Clip("whoosh")};
        });
}

// Gives "-" for a source that is stopped or has no clip, so a clip left on a stopped source does
// not count as playing.
std::string Playing(const engine::Ref<engine::AudioSource>& source) {
    return source->isPlaying() && source->clip ? source->clip->name() : "-";
}
}  // namespace

TEST(AudioInstancer, EachSceneStartsItsOwnMusicAndOtherScenesLetItPlayOn) {
    struct Case {
        const char* before;  // the scene loaded first, or null
        const char* scene;
        const char* music;
        const char* layer1;
        const char* layer2;
    };
    // A scene replaces just what it starts itself. After the title, StackingGame changes the music
    // to "game" but the title's two layers play on; HalloweenStackingGame starts nothing, so it is
    // silent from a cold start and keeps the title's sounds otherwise.
    const Case cases[] = {
        {nullptr, "TitleScene", "title", "town", "birds"},
        {nullptr, "StackingGame", "game", "-", "-"},
        {nullptr, "HalloweenStackingGame", "-", "-", "-"},
        {"TitleScene", "StackingGame", "game", "town", "birds"},
        {"TitleScene", "HalloweenStackingGame", "title", "town", "birds"},
        {"StackingGame", "TitleScene", "title", "town", "birds"},
    };
    RegisterAudioScenes();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before ? c.before : "start") + " then " + c.scene);
        engine::Engine engine;
        if (c.before) {
            ASSERT_TRUE(engine.LoadSceneNow(c.before));
            engine.Frame();
        }
        ASSERT_TRUE(engine.LoadSceneNow(c.scene));
        engine.Frame();
        // In the rows with two scenes this is the service made by the first one, as the second
        // scene's copy removes itself.
        AudioManager* audio = AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
        EXPECT_EQ(Playing(audio->musicSource), c.music);
        EXPECT_EQ(Playing(audio->ambientLayer1), c.layer1);
        EXPECT_EQ(Playing(audio->ambientLayer2), c.layer2);
        EXPECT_EQ(Playing(audio->ambientLayer3), "-");
    }
}

TEST(AudioInstancer, LoadingTheTitleAgainRestartsItsMusicFromTheBeginning) {
    RegisterAudioScenes();
    engine::Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("TitleScene"));
    engine.RunFrames(120);
    AudioManager* audio = AudioManager::Instance();
    ASSERT_GT(audio->musicSource->time(), 1.5f);
    ASSERT_TRUE(engine.LoadSceneNow("TitleScene"));
    engine.Frame();
    EXPECT_EQ(Playing(audio->musicSource), "title");
    // Not exactly 0, because a frame has run since the restart. Had the clip played on, the time
    // would be above 1.5.
    EXPECT_LT(audio->musicSource->time(), 0.05f);
}

TEST(AudioInstancer, EffectsGoThroughTheServiceAndWithoutOneNothingHappens) {
    RegisterAudioScenes();
    struct Case {
        void (AudioInstancer::*call)();
        const char* clip;
    };
    const Case cases[] = {{&AudioInstancer::sFXUI, "click"},
                          {&AudioInstancer::sFXLanding, "thump"},
                          {&AudioInstancer::sFXmiss, "whoosh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        engine::Engine engine;
        ASSERT_TRUE(engine.LoadSceneNow("StackingGame"));
        engine.Frame();
        auto* instancer = engine::GameObject::Find("AudioInstancer")->GetComponent<AudioInstancer>();
        AudioManager* audio = AudioManager::Instance();
        (instancer->*c.call)();
        EXPECT_EQ(Playing(audio->effectsSource), c.clip);
        EXPECT_GE(audio->effectsSource->pitch, audio->LowPitchRange);
        EXPECT_LE(audio->effectsSource->pitch, audio->HighPitchRange);

        // The instancer sits on its own object, so it outlives the service and can be called
        // again. The frame lets the destruction finish before Instance is checked.
        engine::Destroy(audio->gameObject());
        engine.Frame();
        ASSERT_EQ(AudioManager::Instance(), nullptr);
        (instancer->*c.call)();  // no service: nothing to play through, and no crash
    }
}
