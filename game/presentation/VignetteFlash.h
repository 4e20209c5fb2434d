#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"

namespace engine {
class VirtualCamera;
}

// Pulses the virtual camera's overlay while the countdown is low, and stops as soon as it is not.
class VignetteFlash : public engine::Behaviour {
public:
    // The virtual camera on the same object, whose overlay image is the vignette; taken on creation.
    engine::Ref<engine::VirtualCamera> vignetteControl;
    engine::AnimationCurve alphaCurve;  // pulse position 0..1 to overlay alpha
    float timeForContinuous = 5;
    float delay = 0;
    float duration = 1;
    engine::Ease::CurvePtr curve;

    void TimeLost(float amount);
    void TimeGain(float amount);
    void TimeTicking(float currentTime);
    void ChangeTransparency(float value);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StopPulse();
    void SetAlpha(float alpha);

    engine::TweenHandle _repeatingTween;  // the running pulse
    engine::ScopedListener lostListener;
    engine::ScopedListener gainListener;
    engine::ScopedListener tickingListener;
};
