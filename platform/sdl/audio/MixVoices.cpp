#include "platform/sdl/audio/MixVoices.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Below the knee the mix is left exactly as summed; above it a tanh curve, joined with the same slope,
// bends the sum towards ±1 instead of clipping it flat.
constexpr float kKnee = 0.8f;

float SoftLimit(float x) {
    const float magnitude = std::abs(x);
    if (magnitude <= kKnee) return x;
    const float bent = kKnee + (1 - kKnee) * std::tanh((magnitude - kKnee) / (1 - kKnee));
    return std::copysign(bent, x);
}

void Mix(MixVoice& voice, std::span<float> out, int channels) {
    const size_t frames = out.size() / static_cast<size_t>(channels);
    const engine::AudioClip& clip = *voice.clip;
    const size_t clipFrames = clip.frameCount();
    const size_t clipChannels = static_cast<size_t>(clip.channels());
    const double length = static_cast<double>(clipFrames);

    for (size_t f = 0; f < frames; ++f) {
        if (voice.position >= length) {
            if (!voice.loop) break;
            voice.position = std::fmod(voice.position, length);
        }
        const float gain = voice.appliedGain + (voice.gain - voice.appliedGain) * static_cast<float>(f + 1) /
                                                   static_cast<float>(frames);
        const size_t i0 = static_cast<size_t>(voice.position);
        const float frac = static_cast<float>(voice.position - static_cast<double>(i0));
        // Past the last frame a looping clip reads its first one, any other clip fades into silence.
        const bool hasNext = i0 + 1 < clipFrames || voice.loop;
        const size_t i1 = i0 + 1 < clipFrames ? i0 + 1 : 0;
        for (size_t c = 0; c < static_cast<size_t>(channels); ++c) {
            const size_t ch = c % clipChannels;
            const float a = clip.sample(i0 * clipChannels + ch);
            const float b = hasNext ? clip.sample(i1 * clipChannels + ch) : 0.f;
            out[f * static_cast<size_t>(channels) + c] += gain * (a + (b - a) * frac);
        }
        voice.position += voice.step;
    }
    if (voice.position >= length) {
        if (voice.loop)
            voice.position = std::fmod(voice.position, length);
        else
            voice.finished = true;
    }
}
}  // namespace

void MixVoices(std::vector<MixVoice>& voices, std::span<float> out, int channels) {
    std::fill(out.begin(), out.end(), 0.f);
    if (channels <= 0) return;
    for (MixVoice& voice : voices) {
        // A held playhead (pitch 0) is silent rather than a frozen sample.
        if (!voice.finished && voice.clip && voice.clip->frameCount() > 0 && voice.step > 0)
            Mix(voice, out, channels);
        voice.appliedGain = voice.gain;
    }
    for (float& sample : out) sample = SoftLimit(sample);
}

}  // namespace platform
