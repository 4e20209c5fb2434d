#pragma once
#include "engine/core/Math.h"

namespace engine {

// The shake a virtual camera adds on top of its tracked pose. The profile (amplitudes, frequency) is
// authored once; the gains are what game code turns up and down.
struct NoiseSettings {
    float amplitudeGain = 0;  // 0: no shake at all
    float frequencyGain = 1;
    Vector2 positionAmplitude{0.05f, 0.05f};  // world units at gain 1
    float rollAmplitude = 0.5f;               // degrees at gain 1
    float frequency = 8;                      // noise cells per second at gain 1
};

}  // namespace engine
