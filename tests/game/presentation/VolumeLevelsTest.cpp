/*
 * Follows a volume level between the slider, the mixer and the stored preferences. SetVolumeSlider
 * turns a linear level from 0 to 1 into decibels for the mixer and stores the linear value;
 * AudioSetup reads the stored value at startup and applies it the same way. Both use a key made of
 * the mixer name and the parameter name. Each test opens a temporary data folder before it touches
 * the preferences, so levels don't carry over between cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/ui/Slider.h"
#include "game/presentation/AudioSetup.h"
#include "game/presentation/SetVolumeSlider.h"

using engine::AudioMixer;
using engine::PlayerPrefs;

namespace {
// The name given here is the first half of the preference key, so renaming the mixer breaks the
// keys written out in the tests.
std::shared_ptr<AudioMixer> Mixer() {
    auto mixer = std::make_shared<AudioMixer>("Mix");
    mixer->AddGroup("Master", "MasterVolume");
    return mixer;
}

float Db(const AudioMixer& mixer) {
    // A value that no test expects, so a failed read can't pass for a real level.
    float dB = 1234;
    EXPECT_TRUE(mixer.GetFloat("MasterVolume", dB));
    return dB;
}

SetVolumeSlider* AddSlider(engine::Engine& engine, std::shared_ptr<AudioMixer> mixer) {
    engine::Scene& s = engine.activeScene();
    s.BeginBuild();
    engine::GameObject* o = s.CreateObject("MasterSlider");
    // The slider is only added to the object, not assigned to the volume component; the tests
    // later reach it through volume->slider.
    o->AddComponent<engine::Slider>();
    auto* volume = o->AddComponent<SetVolumeSlider>();
    volume->mixer = std::move(mixer);
    volume->paramName = "MasterVolume";
    s.EndBuild();
    return volume;
}
}  // namespace

TEST(SetVolumeSlider, TheSliderSetsDecibelsAndStoresTheLinearLevel) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float moved;
        float storedLevel;
        float dB;
    };
    // Decibels are 20 × log10(level): 0.5 gives -6.0206 and 0.1 gives -20. Zero has no logarithm,
    // so it maps to the mixer's floor.
    const Case cases[] = {
        {1.0f, 1.0f, 0},
        {0.5f, 0.5f, -6.0206f},
        {0.1f, 0.1f, -20},
        {0.0f, 0.0f, AudioMixer::kSilenceDb},
        {1.5f, 1.0f, 0},  // beyond the end: the nearer end
        {-0.2f, 0.0f, AudioMixer::kSilenceDb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moved);
        const engine::test::TempDataFolder folder;
        engine::Engine engine;
        auto mixer = Mixer();
        SetVolumeSlider* volume = AddSlider(engine, mixer);
        volume->SetLevel(c.moved);
        EXPECT_NEAR(Db(*mixer), c.dB, 1e-3);
        // The default of -1 lies outside the valid range, so a key that was never written fails
        // the check.
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Mix_MasterVolume", -1), c.storedLevel);
    }

    const engine::test::TempDataFolder folder;
    engine::Engine engine;
    auto mixer = Mixer();
    SetVolumeSlider* volume = AddSlider(engine, mixer);
    volume->SetLevel(0.5f);
    // Capturing starts after the valid level is set, so the warning found below belongs to the
    // NaN.
    engine::LogCapture log;
    volume->SetLevel(nan);
    EXPECT_NEAR(Db(*mixer), -6.0206f, 1e-3) << "a level that is not a number changes nothing";
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Mix_MasterVolume"), 0.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not a number"));
}

TEST(SetVolumeSlider, DraggingTheSliderMovesTheMixerAndEnablingShowsTheMixersLevel) {
    const engine::test::TempDataFolder folder;
    engine::Engine engine;
    auto mixer = Mixer();
    // Set before the slider exists, so enabling it has a level other than full volume to pick up.
    mixer->SetFloat("MasterVolume", -6.0206f);
    SetVolumeSlider* volume = AddSlider(engine, mixer);
    EXPECT_NEAR(volume->slider->value(), 0.5f, 1e-4) << "shown on enable";
    EXPECT_FALSE(PlayerPrefs::HasKey("Mix_MasterVolume")) << "showing the level stores nothing";

    // A quarter is two halvings: 20 × log10(0.25) = -12.041.
    volume->slider->SetValue(0.25f);
    EXPECT_NEAR(Db(*mixer), -12.041f, 1e-3);
    volume->gameObject()->SetActive(false);
    volume->slider->SetValue(1.0f);
    EXPECT_NEAR(Db(*mixer), -12.041f, 1e-3) << "a disabled slider is not listened to";
    // Changed while the slider is disabled and stands at 1, so only a fresh read on enabling can
    // bring it to 0.
    mixer->SetFloat("MasterVolume", AudioMixer::kSilenceDb);
    volume->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(volume->slider->value(), 0) << "the floor of the mixer shows as 0";
}

TEST(AudioSetup, StoredLevelsReachTheMixerAndUnusableOnesGiveASafeLevel) {
    struct Case {
        const char* name;
        void (*store)();
        float dB;
        const char* warning;  // null: none
    };
    // A number outside the range goes to the nearer end: 4 becomes 1, which is 0 dB, and -1
    // becomes 0, which is silence. NaN and values of another type have no nearer end and give full
    // volume.
    const Case cases[] = {
        // Never stored: full volume, so a first launch is heard (20 × log10(0) would be silence).
        {"never stored", [] {}, 0, nullptr},
        {"half", [] { PlayerPrefs::SetFloat("Mix_MasterVolume", 0.5f); }, -6.0206f, nullptr},
        {"zero", [] { PlayerPrefs::SetFloat("Mix_MasterVolume", 0.f); }, AudioMixer::kSilenceDb, nullptr},
        {"above one", [] { PlayerPrefs::SetFloat("Mix_MasterVolume", 4.f); }, 0, "outside 0 to 1"},
        {"negative", [] { PlayerPrefs::SetFloat("Mix_MasterVolume", -1.f); }, AudioMixer::kSilenceDb,
         "outside 0 to 1"},
        {"not a number",
         [] { PlayerPrefs::SetFloat("Mix_MasterVolume", std::numeric_limits<float>::quiet_NaN()); }, 0,
         "is not a number"},
        {"an int", [] { PlayerPrefs::SetInt("Mix_MasterVolume", 1); }, 0, "is not stored as a float"},
        {"a string", [] { PlayerPrefs::SetString("Mix_MasterVolume", "loud"); }, 0,
         "is not stored as a float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::test::TempDataFolder folder;
        // Written before AudioSetup exists, like a level left by an earlier launch.
        c.store();
        engine::LogCapture log;
        engine::Engine engine;
        auto mixer = Mixer();
        // -30 is no expected result, so even the 0 dB cases pass only if AudioSetup really writes
        // to the mixer.
        mixer->SetFloat("MasterVolume", -30);
        auto* setup = engine.activeScene().CreateObject("AudioSetup")->AddComponent<AudioSetup>();
        // The component is already added when its fields are filled, so the levels can only be
        // applied later, in the first frame.
        setup->mixer = mixer;
        setup->paramNames = {"MasterVolume"};
        engine.Frame();
        EXPECT_NEAR(Db(*mixer), c.dB, 1e-3);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        } else {
            EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Mix_MasterVolume"));
        }
    }
}

TEST(AudioSetup, AnUnusableStoredLevelIsLeftInTheStoreAndAnUnknownParameterIsNamed) {
    const engine::test::TempDataFolder folder;
    PlayerPrefs::SetString("Mix_MasterVolume", "loud");
    // This parameter has a good stored level, so the warning must come from the mixer not knowing
    // it.
    PlayerPrefs::SetFloat("Mix_Missing", 0.5f);
    engine::LogCapture log;
    engine::Engine engine;
    auto* setup = engine.activeScene().CreateObject("AudioSetup")->AddComponent<AudioSetup>();
    setup->mixer = Mixer();
    setup->paramNames = {"MasterVolume", "Missing"};
    engine.Frame();
    EXPECT_EQ(PlayerPrefs::GetString("Mix_MasterVolume"), "loud");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no parameter \"Missing\""));
}
