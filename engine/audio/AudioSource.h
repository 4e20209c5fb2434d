#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays a clip, plus any number of overlapping one-shots, as data: the source keeps the playback
// positions itself (in real time × pitch, so a paused game still hears its music) and the sound back end
// reads them. Disabling the source, or deactivating its object, stops it.
class AudioSource : public Behaviour {
public:
    // A one-shot in flight.
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1;
        float time = 0;  // seconds into the clip
    };

    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed; below 0 holds the playhead (no reverse play)
    bool loop = false;
    bool mute = false;  // silences the output; playback goes on
    bool playOnAwake = true;
    std::string outputGroup;  // the mixer group it plays through; empty: straight to the output
    bool ignoreListenerDuck = false;  // heard at its own level while the game's sound is ducked (AudioListener)

    // Starts `clip` from the beginning, cutting off the previous play of it (one-shots carry on).
    void Play();
    // Stops the clip and every one-shot, and rewinds.
    void Stop();
    // Holds the clip and the one-shots where they are until UnPause (or Play).
    void Pause();
    void UnPause() { paused_ = false; }
    // Plays a clip once on top of whatever is playing, at the source's pitch and volume × volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);

    // The clip is playing (one-shots not counted); false while paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into `clip`.
    float time() const { return time_; }
    const std::vector<Voice>& oneShots() const { return voices_; }
    // The gain applied to everything the source plays, before its mixer group.
    float outputVolume() const;

    // Enabled sources on active objects, for the back end to mix.
    static const std::vector<AudioSource*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    std::vector<Voice> voices_;
};

}  // namespace engine
