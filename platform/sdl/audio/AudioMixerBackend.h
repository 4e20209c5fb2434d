#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/audio/MixVoices.h"

namespace engine {
class AudioMixer;
}

namespace platform {

// Plays the scene's audio sources on the sound device: 48 kHz stereo float. SDL fills the device from its
// own thread; the game's sources stay on the main thread, which hands the audio thread a fresh list of
// voices once a frame (Update) under the device lock. Between frames the audio thread moves its voices on
// by itself; each Update brings it back in line with the sources' playheads. Without a sound device the
// game runs silent, having said so once in the log.
class AudioMixerBackend {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    // Opens the named playback device, or the system's default when `deviceName` is null, and starts it.
    explicit AudioMixerBackend(const char* deviceName = nullptr);
    ~AudioMixerBackend();
    AudioMixerBackend(const AudioMixerBackend&) = delete;
    AudioMixerBackend& operator=(const AudioMixerBackend&) = delete;

    bool hasDevice() const { return device_ != 0; }
    // The mixer whose groups the sources' outputGroup names; null: no group gain.
    void SetMixer(std::shared_ptr<const engine::AudioMixer> mixer) { mixer_ = std::move(mixer); }

    // Once a frame, after the engine's frame: takes what every playing AudioSource wants heard.
    void Update();

private:
    static void Fill(void* self, uint8_t* stream, int length);

    uint32_t device_ = 0;
    bool audioUp_ = false;  // SDL's audio subsystem was started here
    std::shared_ptr<const engine::AudioMixer> mixer_;
    std::vector<MixVoice> voices_;  // the audio thread's; touched by the main thread only under the lock
};

}  // namespace platform
