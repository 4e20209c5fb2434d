#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/sdl/audio/AudioMixerBackend.h"

using engine::AudioClip;
using engine::AudioSource;
using platform::AudioMixerBackend;

namespace {
// A looping tone and a one-shot on top, as a scene would have them.
void AddSpeaker(engine::Engine& engine) {
    auto* source = engine.activeScene().CreateObject("speaker")->AddComponent<AudioSource>();
    source->clip = AudioClip::FromSamples("tone", 22050, 1, std::vector<float>(22050, 0.25f));
    source->loop = true;
    source->outputGroup = "Music";
    source->Play();
    source->PlayOneShot(AudioClip::FromSamples("tick", 48000, 2, std::vector<float>(960, 0.5f)));
}

// Picks SDL's dummy driver for as long as it lives: a device that opens anywhere and plays nowhere.
class DummyDriver {
public:
    DummyDriver() { SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy"); }
    ~DummyDriver() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
    DummyDriver(const DummyDriver&) = delete;
    DummyDriver& operator=(const DummyDriver&) = delete;
};
}  // namespace

TEST(AudioMixerBackend, WithoutASoundDeviceTheGameRunsSilentAfterOneLogLine) {
    engine::LogCapture log;
    engine::Engine engine;
    AddSpeaker(engine);
    {
        AudioMixerBackend backend("no such sound device");
        EXPECT_FALSE(backend.hasDevice());
        for (int i = 0; i < 10; ++i) {
            engine.Frame();
            backend.Update();
        }
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_TRUE(log.Contains("Audio: no sound device ("));
    EXPECT_TRUE(log.Contains("); playing silent"));
}

TEST(AudioMixerBackend, PlaysTheSceneOnAnOpenDeviceAndClosesCleanly) {
    DummyDriver dummy;
    engine::LogCapture log;
    engine::Engine engine;
    AddSpeaker(engine);
    {
        AudioMixerBackend backend;
        ASSERT_TRUE(backend.hasDevice()) << SDL_GetError();
        auto mixer = std::make_shared<engine::AudioMixer>("Main");
        mixer->AddGroup("Music", "MusicVolume");
        backend.SetMixer(mixer);
        // The audio thread mixes while the frames hand it new voices; then the device closes under it.
        for (int i = 0; i < 120; ++i) {
            engine.Frame();
            backend.Update();
            if (i % 10 == 0) SDL_Delay(1);
        }
    }
    EXPECT_TRUE(log.Lines().empty());
}
