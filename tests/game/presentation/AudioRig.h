#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/presentation/AudioManager.h"

namespace audio_test {

// A short silent clip with a name to tell it by.
inline std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, float seconds = 1) {
    return engine::AudioClip::FromSamples(name, 48000, 1,
                                          std::vector<float>(static_cast<size_t>(seconds * 48000), 0.f));
}

// An audio service on its own object in `s`, with its five sources at their normal levels, as the game's
// scenes build it.
inline AudioManager* AddAudioManager(engine::Scene& s, const std::string& name = "AudioManager") {
    engine::GameObject* o = s.CreateObject(name);
    auto source = [o](float volume, bool loop) {
        auto* a = o->AddComponent<engine::AudioSource>();
        a->playOnAwake = false;
        a->volume = volume;
        a->loop = loop;
        return engine::Ref<engine::AudioSource>(a);
    };
    auto effects = source(AudioManager::kEffectsVolume, false);
    auto music = source(AudioManager::kMusicVolume, true);
    auto layer1 = source(AudioManager::kAmbientLayer1Volume, true);
    auto layer2 = source(AudioManager::kAmbientLayerVolume, true);
    auto layer3 = source(AudioManager::kAmbientLayerVolume, true);
    auto* manager = o->AddComponent<AudioManager>();
    manager->effectsSource = effects;
    manager->musicSource = music;
    manager->ambientLayer1 = layer1;
    manager->ambientLayer2 = layer2;
    manager->ambientLayer3 = layer3;
    return manager;
}

// The effects source's one-shots by clip name, oldest first.
inline std::vector<std::string> OneShots(const AudioManager& audio) {
    std::vector<std::string> names;
    for (const engine::AudioSource::Voice& v : audio.effectsSource->oneShots())
        names.push_back(v.clip->name());
    return names;
}

}  // namespace audio_test
