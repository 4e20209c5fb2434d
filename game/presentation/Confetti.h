#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

// The burst for passing the best score. One per game: a second one removes its own object.
class Confetti : public engine::Behaviour {
public:
    static inline engine::Ref<Confetti> Instance;

    // Taken from the same object on creation.
    engine::Ref<engine::ParticleSystem> particles;

    void Play();

protected:
    void Awake() override;
};
