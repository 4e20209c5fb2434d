#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A sound as plain samples, channels interleaved. Made from floats in [-1, 1] and kept as 16-bit values
// (half the memory, and as much as any output can play); read back as floats. Shared read-only by every
// source that plays it, as std::shared_ptr<const AudioClip>.
class AudioClip {
public:
    // Null (and an error logged) when the rate or channel count is not positive or the samples do not
    // fill whole frames.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Sample i (of all channels, interleaved) in [-1, 1].
    float sample(size_t i) const { return static_cast<float>(samples_[i]) * (1.f / kFullScale); }
    size_t sampleCount() const { return samples_.size(); }
    // Samples per channel.
    size_t frameCount() const { return samples_.size() / static_cast<size_t>(channels_); }
    float lengthSeconds() const { return static_cast<float>(frameCount()) / static_cast<float>(sampleRate_); }

private:
    static constexpr float kFullScale = 32767.f;

    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
        : name_(std::move(name)),
          sampleRate_(sampleRate),
          channels_(channels),
          samples_(std::move(samples)) {}

    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<int16_t> samples_;
};

}  // namespace engine
