#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A sound as plain samples: floats in [-1, 1], channels interleaved. Shared read-only by every source
// that plays it, as std::shared_ptr<const AudioClip>.
class AudioClip {
public:
    // Null (and an error logged) when the rate or channel count is not positive or the samples do not
    // fill whole frames.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<float>& samples() const { return samples_; }
    // Samples per channel.
    size_t frameCount() const { return samples_.size() / static_cast<size_t>(channels_); }
    float lengthSeconds() const { return static_cast<float>(frameCount()) / static_cast<float>(sampleRate_); }

private:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
        : name_(std::move(name)),
          sampleRate_(sampleRate),
          channels_(channels),
          samples_(std::move(samples)) {}

    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace engine
