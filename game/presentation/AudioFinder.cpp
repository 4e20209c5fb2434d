#include "game/presentation/AudioFinder.h"

#include "engine/audio/AudioSource.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/StoredPreference.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/presentation/AudioManager.h"

using engine::PlayerPrefs;

namespace {
void ShowMuted(engine::Toggle* toggle, const engine::Ref<engine::AudioSource>& source) {
    if (toggle && source) toggle->SetIsOn(source->volume == 0);
}

// A stored state is shown (the toggle's own event then applies it); with none, the toggle's state is
// stored. An entry of the wrong type is left alone: the player's next flip of the toggle replaces it.
void Restore(engine::Toggle* toggle, const char* key) {
    if (!toggle) return;
    if (std::optional<int> stored = engine::StoredInt(key, "AudioFinder"))
        toggle->SetIsOn(*stored != 0);
    else if (!PlayerPrefs::HasKey(key))
        PlayerPrefs::SetInt(key, toggle->isOn() ? 1 : 0);
}
}  // namespace

void AudioFinder::Awake() {
    musicManagerOBJ = AudioManager::Instance();
    toggleUpdater();
}

void AudioFinder::Start() {
    // The service may have been made after this finder in the same scene.
    if (!musicManagerOBJ) {
        musicManagerOBJ = AudioManager::Instance();
        toggleUpdater();
    }
    Restore(sFXToggle.get(), kSfxToggleKey);
    Restore(musicToggle.get(), kMusicToggleKey);
}

void AudioFinder::toggleUpdater() {
    if (!musicManagerOBJ) return;
    ShowMuted(musicToggle.get(), musicManagerOBJ->musicSource);
    ShowMuted(sFXToggle.get(), musicManagerOBJ->effectsSource);
}

void AudioFinder::muteMusicFFinder(bool muted) {
    if (musicManagerOBJ) {
        if (muted)
            musicManagerOBJ->musicMuterFunction();
        else
            musicManagerOBJ->unmusicMuterFunction();
    }
    PlayerPrefs::SetInt(kMusicToggleKey, muted ? 1 : 0);
}

void AudioFinder::muteSFXFFinder(bool muted) {
    if (musicManagerOBJ) {
        if (muted)
            musicManagerOBJ->sfxMuterFunction();
        else
            musicManagerOBJ->unsfxMuterFunction();
    }
    PlayerPrefs::SetInt(kSfxToggleKey, muted ? 1 : 0);
}
