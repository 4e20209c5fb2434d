/*
 * Checks the shape of the float samples, converts them one by one to 16-bit values while counting
 * the NaNs, and builds the clip from the result.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<float> samples) {
    // The modulo comes last because it would divide by zero if channels were 0. An empty sample
    // list passes and gives a clip of length 0.
    if (sampleRate <= 0 || channels <= 0 || samples.size() % static_cast<size_t>(channels) != 0) {
        Log::Error("AudioClip '" + name + "': " + std::to_string(samples.size()) + " samples at " +
                   std::to_string(sampleRate) + " Hz in " + std::to_string(channels) +
                   " channels do not make a clip");
        return nullptr;
    }
    std::vector<int16_t> stored(samples.size());
    size_t notNumbers = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        // Past full scale is the nearest end; a sample that is not a number is silence.
        const bool number = !std::isnan(samples[i]);
        notNumbers += number ? 0 : 1;
        const float v = number ? std::clamp(samples[i], -1.f, 1.f) : 0.f;
        // With a scale of 32767 both ends fit int16_t: 1 is stored as 32767, -1 as -32767, and 0.5
        // (16383.5) rounds to 16384.
        stored[i] = static_cast<int16_t>(std::lround(v * kFullScale));
    }
    if (notNumbers > 0)
        Log::Warning("AudioClip '" + name + "': " + std::to_string(notNumbers) +
                     " samples are not numbers; they are silent");
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), sampleRate, channels, std::move(stored)));
}

}  // namespace engine
