#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Light2D;
}

// Makes a 2D light flicker for ever: up to a random high, down to a random low, each over a random time.
class LightTweenScript : public engine::Behaviour {
public:
    // Taken from the same object on the first frame.
    engine::Ref<engine::Light2D> cookieLight;
    float previousLow = 0.5f;
    float previousHigh = 2.2f;
    float intensityLowLow = 0.35f;
    float intensityLowHigh = 0.8f;
    float intensityHighLow = 1.5f;
    float intensityHighHigh = 2.2f;
    float timerLow = 4;
    float timerHigh = 10;

    void TweenLightUp();
    void TweenLightDown();
    void GenerateNewLow();
    void GenerateNewHigh();
    void HandleLightChange(float value);

protected:
    void Start() override;

private:
    void TweenIntensity(float from, float to, void (LightTweenScript::*next)());
};
