/*
 * For each listed parameter, LoadAudio reads a linear level through StoredLevel, turns it into
 * decibels and sets it on the mixer. A name the mixer does not have is logged and the rest still
 * load.
 */
#include "game/presentation/AudioSetup.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredPreference.h"

using engine::AudioMixer;

float AudioSetup::StoredLevel(const std::string& key) {
    const std::optional<float> stored = engine::StoredFloat(key, "AudioSetup");
    if (!stored) return 1;
    // Must come before the range check: comparisons with NaN are false, so it would pass as a
    // valid level.
    if (std::isnan(*stored)) {
        engine::Log::Warning("AudioSetup: the level stored as \"" + key + "\" is not a number; full volume");
        return 1;
    }
    if (*stored < 0 || *stored > 1) {
        const float kept = std::clamp(*stored, 0.f, 1.f);
        engine::Log::Warning("AudioSetup: the level stored as \"" + key + "\" is " + std::to_string(*stored) +
                             ", outside 0 to 1; " + std::to_string(kept) + " is used");
        return kept;
    }
    return *stored;
}

void AudioSetup::LoadAudio() {
    if (!mixer) return;
    for (const std::string& name : paramNames) {
        // A mixer named "Main" with a parameter "Music" reads "Main_Music".
        const float level = StoredLevel(mixer->name() + "_" + name);
        if (!mixer->SetFloat(name, AudioMixer::LinearToDecibels(level)))
            engine::Log::Warning("AudioSetup: the mixer \"" + mixer->name() + "\" has no parameter \"" +
                                 name + "\"");
    }
}
