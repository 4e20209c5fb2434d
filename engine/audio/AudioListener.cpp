/*
 * Keeps the levels of all ducks held in one static map, keyed by the id each Duck carries.
 * DuckGameSound adds an entry, Release erases it, and Gain takes the minimum of those left.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {
namespace {
struct Ducks {
    // Starts at 1 because id 0 marks a Duck that holds nothing.
    uint64_t nextId = 1;
    std::map<uint64_t, float> levels;
};

Ducks& Held() {
    static Ducks ducks;
    return ducks;
}
}  // namespace

AudioListener::Duck& AudioListener::Duck::operator=(Duck&& other) noexcept {
    if (this != &other) {
        // Must come before id_ is overwritten, or the old entry would stay in the map with no Duck
        // left to erase it.
        Release();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void AudioListener::Duck::Release() {
    if (id_ != 0) Held().levels.erase(id_);
    id_ = 0;
}

AudioListener::Duck AudioListener::DuckGameSound(float level) {
    const float kept = std::isnan(level) ? 0.f : std::clamp(level, 0.f, 1.f);
    Ducks& ducks = Held();
    const uint64_t id = ducks.nextId++;
    ducks.levels.emplace(id, kept);
    return Duck(id);
}

float AudioListener::Gain() {
    float gain = 1;
    for (const auto& [id, level] : Held().levels) gain = std::min(gain, level);
    return gain;
}

}  // namespace engine
