#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioMixer;
}

// Sets the mixer's levels from the preference store on the scene's first frame (the entries SetVolumeSlider
// writes). A level never stored is full volume, so a first launch is heard; a stored level that cannot be
// used is said in the log and replaced in the mixer only, never in the store.
class AudioSetup : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioMixer> mixer;
    std::vector<std::string> paramNames;

    void LoadAudio();
    // What a stored entry gives: full volume when absent or unusable, within [0, 1] otherwise.
    static float StoredLevel(const std::string& key);

protected:
    void Start() override { LoadAudio(); }
};
