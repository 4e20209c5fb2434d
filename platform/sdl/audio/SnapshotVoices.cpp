/*
 * Flattens the live audio sources into plain voices for the mixer, one for a playing clip and one
 * for each one-shot, turning seconds into clip frames on the way.
 */
#include "platform/sdl/audio/SnapshotVoices.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace platform {

std::vector<MixVoice> SnapshotVoices(const std::vector<engine::AudioSource*>& sources,
                                     const engine::AudioMixer* mixer, int outputRate) {
    std::vector<MixVoice> voices;
    const float ducked = engine::AudioListener::Gain();
    for (const engine::AudioSource* source : sources) {
        if (source->isPaused()) continue;
        const float gain = source->outputVolume() * (mixer ? mixer->GroupGain(source->outputGroup) : 1.f) *
                           (source->ignoreListenerDuck ? 1.f : ducked);
        // A negative pitch counts as 0, which gives step 0, and MixVoices keeps such a voice
        // silent.
        const double speed = std::max(source->pitch, 0.f);
        auto add = [&](const std::shared_ptr<const engine::AudioClip>& clip, float time, float volumeScale,
                       bool loop, bool oneShot) {
            MixVoice v;
            v.clip = clip;
            v.position = static_cast<double>(time) * clip->sampleRate();
            // A 44100 Hz clip at pitch 2 on a 48000 Hz output moves 2 × 44100 / 48000 = 1.8375
            // clip frames per output frame.
            v.step = speed * clip->sampleRate() / outputRate;
            // Equal gains mean a new voice starts without a ramp; ResyncVoices overwrites
            // appliedGain for one already playing.
            v.gain = v.appliedGain = gain * volumeScale;
            v.loop = loop;
            v.source = source->id();
            v.oneShot = oneShot;
            voices.push_back(std::move(v));
        };
        if (source->isPlaying() && source->clip) add(source->clip, source->time(), 1, source->loop, false);
        for (const engine::AudioSource::Voice& shot : source->oneShots())
            if (shot.clip) add(shot.clip, shot.time, shot.volumeScale, false, true);
    }
    return voices;
}

}  // namespace platform
