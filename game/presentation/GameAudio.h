#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"

class AudioInstancer;

// The game's events made audible through the audio service: a landing and a miss through the scene's
// AudioInstancer (a random clip at a random pitch), time won, a powerup switched on, coins paid and a
// purchase as one-shots over them. Clips left empty stay silent.
class GameAudio : public engine::Behaviour {
public:
    engine::Ref<AudioInstancer> instancer;
    std::shared_ptr<const engine::AudioClip> bonusClip;
    std::shared_ptr<const engine::AudioClip> powerupClip;
    std::shared_ptr<const engine::AudioClip> coinsClip;
    std::shared_ptr<const engine::AudioClip> purchaseClip;

    // For the shop's purchase events to wire.
    void PlayPurchase();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ListenerId landListener = 0;
    engine::ScopedListener timeLostListener;
    engine::ScopedListener timeGainListener;
    engine::ScopedListener powerupListener;
    engine::ScopedListener coinsListener;
};
