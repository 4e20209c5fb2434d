#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

// The stacking scene's sounds: the music loop for as long as it is enabled, a thump for each landing, a
// whoosh for each miss and a chime for each time bonus, played as overlapping one-shots. Clips the scene
// builder leaves empty are the synthesised ones of SynthClips.
class GameAudio : public engine::Behaviour {
public:
    std::shared_ptr<const engine::AudioClip> musicClip;
    std::shared_ptr<const engine::AudioClip> landingClip;
    std::shared_ptr<const engine::AudioClip> missClip;
    std::shared_ptr<const engine::AudioClip> bonusClip;
    std::shared_ptr<const engine::AudioClip> clickClip;
    float musicVolume = 1.0f;
    float effectsVolume = 0.5f;

    // Made on creation, on this object.
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> effectsSource;

    // For buttons to wire.
    void PlayUiClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayEffect(const std::shared_ptr<const engine::AudioClip>& clip);

    engine::ListenerId landListener = 0;
    engine::ScopedListener timeLostListener;
    engine::ScopedListener timeGainListener;
};
