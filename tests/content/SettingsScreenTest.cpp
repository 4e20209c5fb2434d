/*
 * Works the settings screen from the title and from the pause menu, and checks that each choice
 * acts at once and is found again on a new start. A choice shows in the stored preferences and in
 * what is heard, which is set by the AudioManager's source volumes together with the game's mixer.
 * Tests read those values, or mix real samples and look for silence. Preferences and mixer outlive
 * an Engine, so each test takes its own data folder and the restart test resets both by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "HudTestScene.h"
#include "TitleTestScene.h"
#include "content/GameContent.h"
#include "content/SceneAudio.h"
#include "content/StackingHud.h"
#include "content/TitleScene.h"
#include "content/UiBuilders.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/menus/StubScenes.h"
#include "game/presentation/AudioFinder.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SynthClips.h"
#include "game/services/AnalyticsManager.h"
#include "platform/sdl/audio/MixVoices.h"
#include "platform/sdl/audio/SnapshotVoices.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {
// Level keys join the mixer's name and the parameter's name with an underscore. The value stored
// under them is a slider level from 0 to 1, not decibels: 0 here is silence, while 0 in the mixer
// is full volume.
const std::string kMasterKey = std::string(SceneAudio::kMixerName) + "_" + SceneAudio::kMasterVolume;
const std::string kMusicKey = std::string(SceneAudio::kMixerName) + "_" + SceneAudio::kMusicVolume;
const std::string kEffectsKey = std::string(SceneAudio::kMixerName) + "_" + SceneAudio::kEffectsVolume;

using Title = content_test::TitleTestScene;

float Db(const char* parameter) {
    // An implausible start value, so a failed read cannot pass for 0 dB, which is a real setting.
    float dB = 1234;
    EXPECT_TRUE(SceneAudio::GameMixer()->GetFloat(parameter, dB));
    return dB;
}

// The store read again from its file, as a new launch reads it.
void Relaunch() {
    const engine::test::TempDataFolder elsewhere;
    // Any lookup will do: it makes the store turn to the other folder. When that folder is gone,
    // the next lookup has to read the test's own file again instead of using values in memory.
    PlayerPrefs::HasKey("any");
}

// The loudest sample of a tenth of a second of what the game wants heard now.
float LoudestNow() {
    std::vector<platform::MixVoice> voices =
        platform::SnapshotVoices(engine::AudioSource::All(), SceneAudio::GameMixer().get(), 48000);
    // A tenth of a second at 48000 samples a second is 4800, doubled for two channels.
    std::vector<float> out(4800 * 2);
    platform::MixVoices(voices, out, 2);
    float loudest = 0;
    for (float v : out) loudest = std::max(loudest, std::abs(v));
    return loudest;
}
}  // namespace

TEST(SettingsScreen, OpensFromTheTitleAndGoesBack) {
    engine::test::TempDataFolder data;
    engine::Engine engine;
    Title title(engine);
    EXPECT_FALSE(title.Showing("SettingsScreen"));
    title.Tap("SettingsButton");
    EXPECT_TRUE(title.Showing("SettingsScreen"));
    title.Tap("SettingsBack");
    EXPECT_FALSE(title.Showing("SettingsScreen"));
}

TEST(SettingsScreen, ChoicesHoldAtOnceAndSurviveARestart) {
    engine::test::TempDataFolder data;
    {
        // The inner block ends this engine and its title before the relaunch, so nothing of the
        // first run is alive in the second.
        engine::Engine engine;
        Title title(engine);
        title.Tap("SettingsButton");
        // Switching this toggle on mutes the music, whereas the statistics toggle starts on and is
        // switched off by its tap.
        title.Tap("MusicToggle");
        title.Tap("KeepStatisticsToggle");
        auto* master = title.Get<engine::RectTransform>("MasterVolumeSlider");
        const engine::Rect r = master->rect();
        // A quarter of the way along the knob's travel.
        const float inset = title.Get<engine::Slider>("MasterVolumeSlider")->HandleInset(r);
        // The knob's centre travels from one inset inside the left edge to one inside the right.
        // For a width of 200 and an inset of 10, a quarter is 10 + 180 * 0.25 = 55 from the left.
        title.TapAt({r.x + inset + (r.width - 2 * inset) * 0.25f, r.center().y});

        AudioManager* audio = AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
        EXPECT_FLOAT_EQ(audio->musicSource->volume, 0) << "muted at once";
        EXPECT_FLOAT_EQ(audio->ambientLayer2->volume, 0);
        // Muting the music must leave the effects at their usual volume.
        EXPECT_FLOAT_EQ(audio->effectsSource->volume, AudioManager::kEffectsVolume);
        EXPECT_NEAR(title.Get<engine::Slider>("MasterVolumeSlider")->value(), 0.25f, 0.01f);
        // A level of 0.25 is 20 * log10(0.25) = -12.04 dB. The slider may be off by 0.01, and 0.24
        // gives about -12.40, hence the tolerance of 0.4.
        EXPECT_NEAR(Db(SceneAudio::kMasterVolume), -12.04f, 0.4f);
        EXPECT_FALSE(AnalyticsManager::KeepPlayStatistics());
    }
    Relaunch();
    SceneAudio::GameMixer()->SetFloat(SceneAudio::kMasterVolume, 0);  // a new run's mixer knows nothing
    engine::Engine engine;
    Title title(engine);
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_FLOAT_EQ(audio->musicSource->volume, 0) << "the stored mute holds before the settings are opened";
    EXPECT_FLOAT_EQ(audio->ambientLayer1->volume, 0);
    EXPECT_FLOAT_EQ(audio->effectsSource->volume, AudioManager::kEffectsVolume);
    // The mixer was put to 0 dB just before this title was made, so this value can only have come
    // from the stored level.
    EXPECT_NEAR(Db(SceneAudio::kMasterVolume), -12.04f, 0.4f);
    EXPECT_NEAR(Db(SceneAudio::kMusicVolume), 0, 1e-4) << "never stored: full volume";
    EXPECT_FALSE(AnalyticsManager::KeepPlayStatistics());

    title.Tap("SettingsButton");
    // On means muted for this toggle and the next, so the untouched effects toggle is off.
    EXPECT_TRUE(title.Get<engine::Toggle>("MusicToggle")->isOn());
    EXPECT_FALSE(title.Get<engine::Toggle>("SfxToggle")->isOn());
    EXPECT_FALSE(title.Get<engine::Toggle>("KeepStatisticsToggle")->isOn());
    EXPECT_NEAR(title.Get<engine::Slider>("MasterVolumeSlider")->value(), 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(title.Get<engine::Slider>("MusicVolumeSlider")->value(), 1);
}

TEST(SettingsScreen, AMutedGameMixesSilence) {
    struct Case {
        const char* label;
        void (*store)();
        // Whether anything at all should be heard; one unmuted source is enough.
        bool heard;
    };
    const Case cases[] = {
        {"nothing stored", [] {}, true},
        {"music and effects muted",
         [] {
             PlayerPrefs::SetInt(AudioFinder::kMusicToggleKey, 1);
             PlayerPrefs::SetInt(AudioFinder::kSfxToggleKey, 1);
         },
         false},
        {"only music muted", [] { PlayerPrefs::SetInt(AudioFinder::kMusicToggleKey, 1); }, true},
        {"master at 0", [] { PlayerPrefs::SetFloat(kMasterKey, 0); }, false},
        {"music and effects levels at 0",
         [] {
             // A level of 0 has to silence its sounds just as the mute toggle does, and the last
             // row mixes the two ways.
             PlayerPrefs::SetFloat(kMusicKey, 0);
             PlayerPrefs::SetFloat(kEffectsKey, 0);
         },
         false},
        {"music level at 0 and effects muted",
         [] {
             PlayerPrefs::SetFloat(kMusicKey, 0);
             PlayerPrefs::SetInt(AudioFinder::kSfxToggleKey, 1);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::test::TempDataFolder data;
        // Stored before the title is made, because the choices have to hold from the start without
        // the settings being opened.
        c.store();
        engine::Engine engine;
        Title title(engine);
        engine.RunFrames(6);  // into the music's first notes
        // Gives the effects something to be heard by; with only the music muted, this click is
        // what makes the mix audible.
        AudioManager::Instance()->Play(SynthClips::UiClick());
        // Muted music keeps playing at no volume. Without this check, silence might only mean that
        // nothing had been started.
        ASSERT_TRUE(AudioManager::Instance()->musicSource->isPlaying());
        if (c.heard) {
            EXPECT_GT(LoudestNow(), 0.01f);
        } else {
            // Exactly zero, not merely quiet: a muted voice must add nothing to any sample.
            EXPECT_EQ(LoudestNow(), 0);
        }
    }
}

TEST(SettingsScreen, ThePauseMenuOpensTheSettingsAndResumingClosesThem) {
    engine::test::TempDataFolder data;
    engine::Engine engine;
    content_test::HudTestScene scene(engine);
    AddStackingHud(engine.activeScene(), scene.parts);
    scene.Finish();
    engine.Frame();
    auto showing = [&scene](const char* name) {
        // Looks the object up at each call and counts a missing one as not showing.
        return scene.Named(name) && scene.Named(name)->activeInHierarchy();
    };

    // Something the scene adds to the canvas after the menu, as the powerup buttons are, catching touches
    // wherever it is drawn on top.
    engine::GameObject* later = engine.activeScene().CreateObject("AddedLater", scene.parts.canvas);
    UiBuilders::Stretch(later);
    later->AddComponent<engine::Image>();
    scene.PressKey(engine::Key::Escape);  // it covers the pause button too
    scene.TapOn("PauseSettingsButton");
    ASSERT_TRUE(showing("SettingsScreen"));
    // The screen covers the pause menu and what was added later: a tap on its mute toggle reaches the toggle.
    scene.TapOn("SfxToggle");
    // The default of -1 tells a tap that never reached the toggle from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt(AudioFinder::kSfxToggleKey, -1), 1);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "still paused";

    // The same key that paused the game resumes it, even with the settings open over the pause
    // menu, so one press has to close both.
    scene.PressKey(engine::Key::Escape);
    EXPECT_FALSE(showing("PauseMenu"));
    EXPECT_FALSE(showing("SettingsScreen")) << "resuming leaves no settings over the game";
    EXPECT_EQ(engine::Time::timeScale(), 1);
}
