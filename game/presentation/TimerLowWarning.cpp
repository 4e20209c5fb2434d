/*
 * Three timer events lead to SetWarning, which alone switches the warning and the label's colour,
 * while Update animates the scale for as long as the warning is on. Awake must note the normal
 * colour first, because switching off puts it back.
 */
#include "game/presentation/TimerLowWarning.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"
#include "game/rules/GameTimer.h"

void TimerLowWarning::Awake() {
    if (timerText) normalColor = timerText->color;
}

void TimerLowWarning::OnEnable() {
    tickingListener = GameTimer::OnTimeTickingStatic.Add([this](float time) { Check(time); }, this);
    gainListener = GameTimer::OnTimeGainStatic.Add(
        [this](float) {
            // The event hands over the gain, not the time left, so that is asked of the timer.
            if (GameTimer::Instance) Check(GameTimer::Instance->timeRemaining());
        },
        this);
    // The end panel says the time is up; a warning beating behind it would only distract.
    expiredListener = GameTimer::OnTimeExpiredStatic.Add([this] { SetWarning(false); }, this);
}

void TimerLowWarning::OnDisable() {
    GameTimer::OnTimeTickingStatic.Remove(tickingListener);
    GameTimer::OnTimeGainStatic.Remove(gainListener);
    GameTimer::OnTimeExpiredStatic.Remove(expiredListener);
    SetWarning(false);
}

void TimerLowWarning::Check(float timeRemaining) {
    SetWarning(timeRemaining > 0 && timeRemaining < warnBelow);
}

void TimerLowWarning::SetWarning(bool on) {
    // Repeated ticks in the same state stop here; otherwise each would restart the beat.
    if (on == warning) return;
    warning = on;
    beat = 0;
    if (!timerText) return;
    timerText->color = on ? warningColor : normalColor;
    timerText->transform()->SetLocalScale({1, 1, 1});
}

void TimerLowWarning::Update() {
    if (!warning || !timerText) return;
    // Game time, so a paused game holds the beat: a quick swell, then a slower settle.
    beat = std::fmod(beat + engine::Time::deltaTime(), 1.f);
    // Beat 0.075 gives 0.5, 0.15 the peak 1, 0.45 again 0.5, and from 0.75 the label rests.
    const float swell = beat < 0.15f ? beat / 0.15f : std::max(0.f, 1.f - (beat - 0.15f) / 0.6f);
    const float s = 1 + pulseScale * swell;
    timerText->transform()->SetLocalScale({s, s, 1});
}
