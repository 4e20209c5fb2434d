/*
 * Keeps the playback positions and the list of enabled sources. OnEnable registers the source and
 * may start its clip, Update moves the clip and the one-shots by the same step, and OnDisable
 * stops both and takes the source off the list. Pausing is a flag separate from playing_, so
 * Update can stand still without losing any position.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> sources;
    return sources;
}
}  // namespace

void AudioSource::Play() {
    // One-shots share this flag, so paused ones move on again too.
    paused_ = false;
    time_ = 0;
    playing_ = clip != nullptr;
}

void AudioSource::Stop() {
    playing_ = paused_ = false;
    time_ = 0;
    voices_.clear();
}

void AudioSource::Pause() {
    // Ignored when nothing is in flight; the flag would otherwise hold back a one-shot started
    // later.
    if (playing_ || !voices_.empty()) paused_ = true;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot was called with a null AudioClip on '" + gameObject()->name + "'");
        return;
    }
    voices_.push_back({std::move(oneShot), volumeScale, 0});
}

float AudioSource::outputVolume() const {
    return mute ? 0 : Mathf::Clamp01(volume);
}

const std::vector<AudioSource*>& AudioSource::All() {
    return Registry();
}

void AudioSource::OnEnable() {
    Registry().push_back(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    std::erase(Registry(), this);
}

void AudioSource::Update() {
    if (paused_) return;
    const float advance = Time::unscaledDeltaTime() * std::max(pitch, 0.f);
    if (playing_) {
        const float length = clip ? clip->lengthSeconds() : 0;
        time_ += advance;
        // If the clip was set to null while playing, length is 0 and playback ends here, even with
        // loop on.
        if (time_ >= length) {
            if (loop && length > 0) {
                // Keeps the overshoot instead of restarting at 0: a 2 s clip that reaches 2.3 s
                // goes on from 0.3 s. A step longer than the whole clip also lands inside it.
                time_ = std::fmod(time_, length);
            } else {
                playing_ = false;
                time_ = 0;
            }
        }
    }
    std::erase_if(voices_, [advance](Voice& v) { return (v.time += advance) >= v.clip->lengthSeconds(); });
}

}  // namespace engine
