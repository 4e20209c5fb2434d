#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"

namespace platform {

// One sound as the mixer plays it: a clip, where it is and how fast it moves. The game's sources are turned
// into these each frame (SnapshotVoices); the audio thread moves them on by itself between frames.
struct MixVoice {
    std::shared_ptr<const engine::AudioClip> clip;
    double position = 0;    // clip frames into the clip
    double step = 1;        // clip frames per output frame: pitch × clip rate / output rate
    float gain = 1;         // volume × mixer group gain; 0 while muted, and playback goes on
    float appliedGain = 1;  // where the last buffer left the gain: changes ramp over a buffer, so never click
    bool loop = false;
    bool finished = false;    // played to its end; kept so the game's late copy of it is not started again
    engine::ObjectId source;  // the AudioSource it comes from, and whether it is one of its one-shots
    bool oneShot = false;
};

// Overwrites `out` (interleaved, `channels` per frame) with the sum of the voices, resampled by linear
// interpolation, and moves each voice on. A clip with fewer channels than the output repeats them (mono
// plays on both sides). The sum goes through a soft limiter: unchanged up to a knee, never beyond ±1.
void MixVoices(std::vector<MixVoice>& voices, std::span<float> out, int channels);

}  // namespace platform
