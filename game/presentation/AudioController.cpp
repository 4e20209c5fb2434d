/*
 * Turns each mute call into two flags for SetLevels, which writes the volume of whichever sources
 * are set. The normal levels come from AudioManager, so both unmute to the same values. No mute
 * state is kept, so the last call decides.
 */
#include "game/presentation/AudioController.h"

#include "engine/audio/AudioSource.h"
#include "game/presentation/AudioManager.h"

namespace {
void SetVolume(const engine::Ref<engine::AudioSource>& source, float volume) {
    if (source) source->volume = volume;
}
}  // namespace

void AudioController::audioMuter(bool muted) {
    SetLevels(muted, muted);
}

void AudioController::sFXMuter(bool muted) {
    SetLevels(muted, false);
}

void AudioController::musicMuter(bool muted) {
    // After sFXMuter(true), a call with true here puts the effects back to 0.5.
    SetLevels(false, muted);
}

void AudioController::SetLevels(bool effectsMuted, bool musicMuted) {
    SetVolume(effectsSource, effectsMuted ? 0 : AudioManager::kEffectsVolume);
    SetVolume(musicSource, musicMuted ? 0 : AudioManager::kMusicVolume);
    SetVolume(ambientLayer1, musicMuted ? 0 : AudioManager::kAmbientLayer1Volume);
    SetVolume(ambientLayer2, musicMuted ? 0 : AudioManager::kAmbientLayerVolume);
    SetVolume(ambientLayer3, musicMuted ? 0 : AudioManager::kAmbientLayerVolume);
}
