#pragma once
#include <vector>

#include "platform/sdl/audio/MixVoices.h"

namespace engine {
class AudioMixer;
class AudioSource;
}  // namespace engine

namespace platform {

// What the sources want heard right now, for an output at `outputRate`: the playing clip and every one-shot
// of each unpaused source, at the source's pitch, with its output volume times its mixer group's gain
// (`mixer` may be null: no group gain) and the listener's duck (AudioListener) unless the source ignores it.
std::vector<MixVoice> SnapshotVoices(const std::vector<engine::AudioSource*>& sources,
                                     const engine::AudioMixer* mixer, int outputRate);

}  // namespace platform
