/*
 * Checks how AudioFinder keeps three things in step: the settings toggles, the levels of the audio
 * service and the mute flags stored in PlayerPrefs. At the start the stored flags decide the
 * toggles and levels; afterwards a flipped toggle calls the finder through its wired handler,
 * which changes the service and stores the new flag. A toggle that is on means muted. Each test
 * opens a temporary data folder before touching the store, so stored entries do not carry over
 * between cases.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AudioRig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/presentation/AudioFinder.h"

using engine::PlayerPrefs;

namespace {
// The settings panel's two toggles wired to a finder, built as a scene builder does (so the finder wakes
// with its fields set), over an audio service made first.
struct Panel {
    explicit Panel(engine::Engine& engine) {
        engine::Scene& s = engine.activeScene();
        audio = audio_test::AddAudioManager(s);
        s.BeginBuild();
        music = s.CreateObject("MusicToggle")->AddComponent<engine::Toggle>();
        effects = s.CreateObject("SfxToggle")->AddComponent<engine::Toggle>();
        finder = s.CreateObject("AudioFinder")->AddComponent<AudioFinder>();
        finder->musicToggle = music;
        finder->sFXToggle = effects;
        // The handler copies the finder pointer instead of capturing this, so it does not depend
        // on the Panel object. Wiring comes before EndBuild, so a change event raised while the
        // finder wakes already reaches it.
        music->onValueChanged.Wire([f = finder](bool on) { f->muteMusicFFinder(on); });
        effects->onValueChanged.Wire([f = finder](bool on) { f->muteSFXFFinder(on); });
        s.EndBuild();
        // The constructor runs the first frame too, so tests see the panel after its start-up work
        // is done.
        engine.Frame();
    }
    AudioManager* audio;
    engine::Toggle* music;
    engine::Toggle* effects;
    AudioFinder* finder;
};

// What to put under a key before the engine starts. None leaves the key absent, which is a
// different case from a stored 0.
struct Stored {
    enum Kind { None, Int, Float, Text } kind = None;
    int value = 0;
};

// Writes at most one entry, since the kinds exclude each other. Text ignores the value and stores
// a fixed word, which the wrong-type case later reads back.
void Store(const char* key, Stored s) {
    if (s.kind == Stored::Int) PlayerPrefs::SetInt(key, s.value);
    if (s.kind == Stored::Float) PlayerPrefs::SetFloat(key, static_cast<float>(s.value));
    if (s.kind == Stored::Text) PlayerPrefs::SetString(key, "muted");
}
}  // namespace

TEST(AudioFinder, WhatIsStoredDecidesTheTogglesAndTheLevelsAtTheStart) {
    struct Case {
        const char* name;
        Stored music, effects;
        bool musicOn, effectsOn;  // the toggles after the first frame (on: muted)
        // What the store holds afterwards: the value, or nullopt where the entry is not an int.
        std::optional<int> musicAfter, effectsAfter;
    };
    const Case cases[] = {
        {"nothing stored: the current state is stored", {}, {}, false, false, 0, 0},
        {"music muted", {Stored::Int, 1}, {Stored::Int, 0}, true, false, 1, 0},
        {"effects muted", {Stored::Int, 0}, {Stored::Int, 1}, false, true, 0, 1},
        {"both muted", {Stored::Int, 1}, {Stored::Int, 1}, true, true, 1, 1},
        {"any non-zero value is muted", {Stored::Int, -7}, {Stored::Int, 3}, true, true, 1, 1},
        {"wrong types are left alone",
         {Stored::Float, 1},
         {Stored::Text},
         false,
         false,
         std::nullopt,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to exist before the Store calls so that they write into it. Being declared first, it
        // is also destroyed last, after the engine.
        const engine::test::TempDataFolder folder;
        Store(AudioFinder::kMusicToggleKey, c.music);
        Store(AudioFinder::kSfxToggleKey, c.effects);
        // Capturing starts before the panel is built, because the wrong-type warnings are logged
        // during its construction.
        engine::LogCapture log;
        engine::Engine engine;
        Panel panel(engine);

        EXPECT_EQ(panel.music->isOn(), c.musicOn);
        EXPECT_EQ(panel.effects->isOn(), c.effectsOn);
        EXPECT_FLOAT_EQ(panel.audio->musicSource->volume, c.musicOn ? 0 : AudioManager::kMusicVolume);
        EXPECT_FLOAT_EQ(panel.audio->ambientLayer1->volume,
                        c.musicOn ? 0 : AudioManager::kAmbientLayer1Volume);
        EXPECT_FLOAT_EQ(panel.audio->ambientLayer2->volume,
                        c.musicOn ? 0 : AudioManager::kAmbientLayerVolume);
        EXPECT_FLOAT_EQ(panel.audio->effectsSource->volume, c.effectsOn ? 0 : AudioManager::kEffectsVolume);
        if (c.musicAfter) {
            // The fallback 99 is neither 0 nor 1, so a missing entry cannot pass as a stored flag.
            // A stored -7 turns the toggle on and must read back as 1: the finder rewrites the
            // flag in its normal form.
            EXPECT_EQ(PlayerPrefs::GetInt(AudioFinder::kMusicToggleKey, 99), *c.musicAfter);
        }
        if (c.effectsAfter) {
            EXPECT_EQ(PlayerPrefs::GetInt(AudioFinder::kSfxToggleKey, 99), *c.effectsAfter);
        }
        // Picks out the wrong-type row. There the toggles stay off and the levels normal, and the
        // float and the text must still be readable in their own types after the start.
        if (c.music.kind == Stored::Float) {
            EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(AudioFinder::kMusicToggleKey), 1.f)
                << "the entry was overwritten";
            EXPECT_EQ(PlayerPrefs::GetString(AudioFinder::kSfxToggleKey), "muted");
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"musicToggle\" is not stored as an int"));
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"sfxToggle\" is not stored as an int"));
        }
    }
}

TEST(AudioFinder, FlippingAToggleMutesAtOnceAndIsStored) {
    const engine::test::TempDataFolder folder;
    engine::Engine engine;
    Panel panel(engine);

    // No frame runs after this call: the toggle's event reaches the finder and the service before
    // SetIsOn returns.
    panel.music->SetIsOn(true);
    EXPECT_FLOAT_EQ(panel.audio->musicSource->volume, 0);
    EXPECT_FLOAT_EQ(panel.audio->ambientLayer3->volume, 0);
    EXPECT_FLOAT_EQ(panel.audio->effectsSource->volume, AudioManager::kEffectsVolume);
    EXPECT_EQ(PlayerPrefs::GetInt(AudioFinder::kMusicToggleKey), 1);

    panel.effects->SetIsOn(true);
    // Music is unmuted while effects are muted, which shows that the two settings are independent:
    // the effects level stays at 0 and its stored flag at 1.
    panel.music->SetIsOn(false);
    EXPECT_FLOAT_EQ(panel.audio->musicSource->volume, AudioManager::kMusicVolume);
    EXPECT_FLOAT_EQ(panel.audio->effectsSource->volume, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(AudioFinder::kMusicToggleKey), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(AudioFinder::kSfxToggleKey), 1);
}

TEST(AudioFinder, ANewPanelShowsTheLevelsTheServiceAlreadyHas) {
    const engine::test::TempDataFolder folder;
    engine::Engine engine;
    AudioManager* audio = audio_test::AddAudioManager(engine.activeScene());
    // Muted directly on the service, with nothing stored, so the new toggle can learn the state
    // only from the service's levels.
    audio->musicMuterFunction();
    engine::Scene& s = engine.activeScene();
    s.BeginBuild();
    auto* music = s.CreateObject("MusicToggle")->AddComponent<engine::Toggle>();
    auto* finder = s.CreateObject("AudioFinder")->AddComponent<AudioFinder>();
    // The effects toggle is left unset, so the finder has to wake with one toggle missing. The
    // service reference is not assigned either: the finder looks it up itself.
    finder->musicToggle = music;
    s.EndBuild();
    EXPECT_TRUE(music->isOn()) << "on creation, before any first frame";
    EXPECT_EQ(finder->musicManagerOBJ.get(), audio);
}
