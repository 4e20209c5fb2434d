/*
 * Awake settles which copy is the service; other code reaches it through Instance(). Music and
 * ambience each restart on their own source, while all effects share one, either layered as
 * one-shots or, for random effects, as that source's own clip. The music and effects mutes work by
 * volume alone, which AudioFinder reads back to set its toggles.
 */
#include "game/presentation/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::Ref;

namespace {
void Restart(const Ref<AudioSource>& source, const std::shared_ptr<const AudioClip>& clip) {
    if (!source) return;
    source->clip = clip;
    source->Play();
}

void SetVolume(const Ref<AudioSource>& source, float volume) {
    if (source) source->volume = volume;
}
}  // namespace

void AudioManager::Awake() {
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        engine::Destroy(gameObject());
        // Leaves before DontDestroyOnLoad, so a duplicate is never kept across scenes.
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
}

void AudioManager::Play(const std::shared_ptr<const AudioClip>& clip) {
    // A missing source or clip is passed over silently.
    if (effectsSource && clip) effectsSource->PlayOneShot(clip);
}

void AudioManager::PlaySFXsPowerUps(const std::shared_ptr<const AudioClip>& clip) {
    Play(clip);
}

void AudioManager::PlayMusic(const std::shared_ptr<const AudioClip>& clip) {
    Restart(musicSource, clip);
}

void AudioManager::PlayAmbientAudioLayer1(const std::shared_ptr<const AudioClip>& clip) {
    Restart(ambientLayer1, clip);
}

void AudioManager::PlayAmbientAudioLayer2(const std::shared_ptr<const AudioClip>& clip) {
    Restart(ambientLayer2, clip);
}

void AudioManager::PlayAmbientAudioLayer3(const std::shared_ptr<const AudioClip>& clip) {
    Restart(ambientLayer3, clip);
}

void AudioManager::RandomSoundEffectUI(const AudioClipList& clips) {
    if (clips.empty()) {
        engine::Log::Warning("AudioManager: a random sound effect was asked for from an empty list of clips");
        return;
    }
    engine::RandomStream& random = engine::Random::Presentation();
    const int index = random.Range(0, static_cast<int>(clips.size()));
    const float pitch = random.Range(LowPitchRange, HighPitchRange);
    // Checked after both draws, so the presentation stream moves on the same way with or without a
    // source.
    if (!effectsSource) return;
    effectsSource->pitch = pitch;
    Restart(effectsSource, clips[static_cast<size_t>(index)]);
}

// Nothing is stopped or restarted here; only the levels drop.
void AudioManager::musicMuterFunction() {
    SetVolume(musicSource, 0);
    SetVolume(ambientLayer1, 0);
    SetVolume(ambientLayer2, 0);
    SetVolume(ambientLayer3, 0);
}

void AudioManager::unmusicMuterFunction() {
    // Returns to the fixed levels, not to whatever was set before the mute.
    SetVolume(musicSource, kMusicVolume);
    SetVolume(ambientLayer1, kAmbientLayer1Volume);
    SetVolume(ambientLayer2, kAmbientLayerVolume);
    SetVolume(ambientLayer3, kAmbientLayerVolume);
}

void AudioManager::sfxMuterFunction() {
    SetVolume(effectsSource, 0);
}

void AudioManager::unsfxMuterFunction() {
    SetVolume(effectsSource, kEffectsVolume);
}

void AudioManager::muteAmbientLayer2Birds() {
    // Uses the source's mute flag, not its volume, so it is independent of the music mute:
    // unmusicMuterFunction puts the volume back to 0.2 but leaves the birds muted.
    if (ambientLayer2) ambientLayer2->mute = true;
}

void AudioManager::unmuteAmbientLayer2Birds() {
    if (ambientLayer2) ambientLayer2->mute = false;
}
