#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

using AudioClipList = std::vector<std::shared_ptr<const engine::AudioClip>>;

// The one audio service of the run: music, three ambient loops and the effects, on sources the scene gives
// it. It survives scene loads; a later copy destroys its own object. Random effects draw their clip and
// pitch from the presentation stream, never the game's.
class AudioManager : public engine::Behaviour {
public:
    // Levels of the sources when nothing is muted.
    static constexpr float kEffectsVolume = 0.5f;
    static constexpr float kMusicVolume = 1.0f;
    static constexpr float kAmbientLayer1Volume = 0.5f;
    static constexpr float kAmbientLayerVolume = 0.2f;  // layers 2 and 3

    engine::Ref<engine::AudioSource> effectsSource;
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> ambientLayer1;
    engine::Ref<engine::AudioSource> ambientLayer2;  // the birds
    engine::Ref<engine::AudioSource> ambientLayer3;
    float LowPitchRange = 0.95f;
    float HighPitchRange = 1.05f;

    static AudioManager* Instance() { return instance.get(); }

    // Once, on the effects source, over whatever it plays, at its current pitch.
    void Play(const std::shared_ptr<const engine::AudioClip>& clip);
    void PlaySFXsPowerUps(const std::shared_ptr<const engine::AudioClip>& clip);
    // Makes the clip the source's own and starts it from the beginning (restarting it if it was playing).
    void PlayMusic(const std::shared_ptr<const engine::AudioClip>& clip);
    void PlayAmbientAudioLayer1(const std::shared_ptr<const engine::AudioClip>& clip);
    void PlayAmbientAudioLayer2(const std::shared_ptr<const engine::AudioClip>& clip);
    void PlayAmbientAudioLayer3(const std::shared_ptr<const engine::AudioClip>& clip);

    // A random clip of the list at a random pitch, which stays set for later one-shots; it cuts off the
    // random effect before it. An empty list plays nothing (and says so).
    void RandomSoundEffectUI(const AudioClipList& clips);
    void RandomSoundEffectLanding(const AudioClipList& clips) { RandomSoundEffectUI(clips); }
    void RandomSoundEffectMiss(const AudioClipList& clips) { RandomSoundEffectUI(clips); }

    void musicMuterFunction();
    void unmusicMuterFunction();
    void sfxMuterFunction();
    void unsfxMuterFunction();
    void muteAmbientLayer2Birds();
    void unmuteAmbientLayer2Birds();

protected:
    void Awake() override;

private:
    static inline engine::Ref<AudioManager> instance;
};
