/*
 * Picks the scene's opening sounds by its name in Start, and afterwards hands the clip lists to
 * the audio service, which is looked up anew for each effect.
 */
#include "game/presentation/AudioInstancer.h"

#include "engine/core/SceneManager.h"

void AudioInstancer::Start() {
    sceneName_ = engine::SceneManager::ActiveSceneName();
    AudioManager* audio = AudioManager::Instance();
    // The name is stored before this check, so sceneName() works without an audio service.
    if (!audio) return;
    if (sceneName_ == "TitleScene") {
        audio->PlayMusic(titleMusic);
        audio->PlayAmbientAudioLayer1(ambientLyr1);
        audio->PlayAmbientAudioLayer2(ambientLyr2);
    } else if (sceneName_ == "StackingGame") {
        audio->PlayMusic(inGameMusic);
    }
}

void AudioInstancer::sFXUI() {
    if (AudioManager* audio = AudioManager::Instance()) audio->RandomSoundEffectUI(uISoundSFX);
}

void AudioInstancer::sFXLanding() {
    if (AudioManager* audio = AudioManager::Instance()) audio->RandomSoundEffectUI(landingSoundSFX);
}

void AudioInstancer::sFXmiss() {
    if (AudioManager* audio = AudioManager::Instance()) audio->RandomSoundEffectUI(missSoundSFX);
}
