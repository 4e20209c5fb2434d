/*
 * Stores levels in decibels and turns them into linear gains on request. ExposeParameter and
 * SetFloat clamp what comes in. A group holds only the name of its parameter, so a SetFloat shows
 * in the next GroupGain of that group and of those below it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float ClampDb(float dB) {
    // NaN needs its own test: it fails both comparisons and would be returned unchanged.
    if (std::isnan(dB) || dB < AudioMixer::kSilenceDb) return AudioMixer::kSilenceDb;
    return dB > AudioMixer::kMaxDb ? AudioMixer::kMaxDb : dB;
}
}  // namespace

void AudioMixer::ExposeParameter(std::string parameter, float defaultDb) {
    parameters_.insert_or_assign(std::move(parameter), ClampDb(defaultDb));
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    it->second = ClampDb(dB);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& outDb) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    outDb = it->second;
    return true;
}

bool AudioMixer::AddGroup(std::string group, std::string volumeParameter, std::string parent) {
    if (group.empty() || HasGroup(group) || (!parent.empty() && !HasGroup(parent))) return false;
    // Leaves a level that is already exposed as it is, and makes sure the at() in GroupGain finds
    // the parameter.
    parameters_.try_emplace(volumeParameter, 0.f);
    groups_.emplace(std::move(group), Group{std::move(volumeParameter), std::move(parent)});
    return true;
}

float AudioMixer::GroupGain(std::string_view group) const {
    float gain = 1;
    // Climbs until a parent name is empty, which matches no group since AddGroup refuses empty
    // names. A group at -20 dB under a parent at -20 dB gives 0.1 × 0.1 = 0.01.
    for (auto it = groups_.find(group); it != groups_.end(); it = groups_.find(it->second.parent))
        gain *= DecibelsToLinear(parameters_.at(it->second.volumeParameter));
    return gain;
}

float AudioMixer::DecibelsToLinear(float dB) {
    return dB <= kSilenceDb ? 0.f : std::pow(10.f, dB / 20);
}

float AudioMixer::LinearToDecibels(float linear) {
    return linear > 0 ? std::max(20 * std::log10(linear), kSilenceDb) : kSilenceDb;
}

}  // namespace engine
