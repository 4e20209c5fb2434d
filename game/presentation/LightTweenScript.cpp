/*
 * Drives a light's intensity through an endless chain of tweens. The completion callback of one
 * tween picks a new target and starts the next, so Start only has to set the chain going.
 * previousLow and previousHigh carry the two ends from one tween to the next.
 */
#include "game/presentation/LightTweenScript.h"

#include "engine/anim/Ease.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Light2D.h"

void LightTweenScript::Start() {
    cookieLight = gameObject()->GetComponent<engine::Light2D>();
    // Both ends are needed before the first tween, which runs from the low to the high.
    previousLow = engine::Random::Presentation().Range(intensityLowLow, intensityLowHigh);
    previousHigh = engine::Random::Presentation().Range(intensityHighLow, intensityHighHigh);
    TweenLightUp();
}

void LightTweenScript::TweenLightUp() {
    TweenIntensity(previousLow, previousHigh, &LightTweenScript::GenerateNewLow);
}

void LightTweenScript::TweenLightDown() {
    TweenIntensity(previousHigh, previousLow, &LightTweenScript::GenerateNewHigh);
}

void LightTweenScript::GenerateNewLow() {
    // Only the low is drawn again: the light now stands at previousHigh, where the next tween
    // starts, so changing that too would make the brightness jump.
    previousLow = engine::Random::Presentation().Range(intensityLowLow, intensityLowHigh);
    TweenLightDown();
}

void LightTweenScript::GenerateNewHigh() {
    previousHigh = engine::Random::Presentation().Range(intensityHighLow, intensityHighHigh);
    TweenLightUp();
}

void LightTweenScript::HandleLightChange(float value) {
    // Without a light the tweens still run, with no effect.
    if (cookieLight) cookieLight->intensity = value;
}

void LightTweenScript::TweenIntensity(float from, float to, void (LightTweenScript::*next)()) {
    // Owned by this behaviour, so the callbacks never outlive it.
    engine::Engine::Current()
        .tweens()
        .Value(this, from, to, engine::Random::Presentation().Range(timerLow, timerHigh),
               [this](float v) { HandleLightChange(v); })
        .SetEase(engine::Ease::InOut())
        .SetOnComplete([this, next] { (this->*next)(); });
}
