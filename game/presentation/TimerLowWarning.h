#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class TextLabel;
}

// Makes the countdown itself say that time is running out: below `warnBelow` seconds the timer text turns
// `warningColor` and beats once a second (it grows by `pulseScale` and settles back), until a bonus lifts
// the time again or the time is up.
class TimerLowWarning : public engine::Behaviour {
public:
    engine::Ref<engine::TextLabel> timerText;
    float warnBelow = 5;
    engine::Color warningColor{1, 0.27f, 0.22f, 1};
    float pulseScale = 0.25f;

    bool IsWarning() const { return warning; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Check(float timeRemaining);
    void SetWarning(bool on);

    bool warning = false;
    float beat = 0;  // seconds into the current beat
    engine::Color normalColor;
    engine::ListenerId tickingListener = 0;
    engine::ListenerId gainListener = 0;
    engine::ListenerId expiredListener = 0;
};
