#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

// Mutes through its own references to the sources, each method setting all five levels at once: what one
// method leaves unmuted goes back to its normal level.
class AudioController : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> effectsSource;
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> ambientLayer1;
    engine::Ref<engine::AudioSource> ambientLayer2;
    engine::Ref<engine::AudioSource> ambientLayer3;

    void audioMuter(bool muted);
    void sFXMuter(bool muted);
    void musicMuter(bool muted);

private:
    void SetLevels(bool effectsMuted, bool musicMuted);
};
