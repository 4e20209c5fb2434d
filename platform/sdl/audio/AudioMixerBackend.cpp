#include "platform/sdl/audio/AudioMixerBackend.h"

#include <SDL.h>

#include <span>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/sdl/audio/ResyncVoices.h"
#include "platform/sdl/audio/SnapshotVoices.h"

namespace platform {
namespace {
void ReportSilence() {
    engine::Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silent");
}
}  // namespace

AudioMixerBackend::AudioMixerBackend(const char* deviceName) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ReportSilence();
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;  // about 21 ms: short enough for a landing to feel immediate
    want.callback = &AudioMixerBackend::Fill;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware takes, so the mix is always 48 kHz stereo.
    device_ = SDL_OpenAudioDevice(deviceName, 0, &want, nullptr, 0);
    if (device_ == 0) {
        ReportSilence();
        // The subsystem stays up until the end: closing a driver that failed to open waits on it for a
        // tenth of a second or so, which a starting game should not pay.
        audioUp_ = true;
        return;
    }
    audioUp_ = true;
    SDL_PauseAudioDevice(device_, 0);
}

AudioMixerBackend::~AudioMixerBackend() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for the audio thread to leave Fill
    if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixerBackend::Update() {
    if (device_ == 0) return;
    std::vector<MixVoice> wanted = SnapshotVoices(engine::AudioSource::All(), mixer_.get(), kSampleRate);
    SDL_LockAudioDevice(device_);
    std::vector<MixVoice> next =
        ResyncVoices(voices_, std::move(wanted), kSampleRate, engine::Time::unscaledDeltaTime());
    voices_.swap(next);
    SDL_UnlockAudioDevice(device_);
    // `next` now holds the old list; it lets go of its clips here, on the main thread.
}

void AudioMixerBackend::Fill(void* self, uint8_t* stream, int length) {
    auto* backend = static_cast<AudioMixerBackend*>(self);
    std::span<float> out(reinterpret_cast<float*>(stream), static_cast<size_t>(length) / sizeof(float));
    MixVoices(backend->voices_, out, kChannels);
}

}  // namespace platform
