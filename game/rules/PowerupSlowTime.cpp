/*
 * Drives the play time scale from a curve while the behaviour is enabled; enabled is also the
 * "active" state. Activate pays, enables and moves endTime_, then Update reads the curve relative
 * to endTime_ in each frame until its last key has passed.
 */
#include "game/rules/PowerupSlowTime.h"

#include <algorithm>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Time.h"
#include "game/rules/AnalyticsHook.h"
#include "game/rules/GameTimeScale.h"

PowerupSlowTime::PowerupSlowTime() : PowerupBase(PowerupManager::PowerupTypes::Slowtime) {}

void PowerupSlowTime::Awake() {
    // Idle until activated.
    SetEnabled(false);
}

void PowerupSlowTime::Activate(bool requireToken) {
    if (!Pay(requireToken)) return;
    SetEnabled(true);
    AnalyticsHook::ItemSelectedAnalytics.Invoke("Powerup_Used", "Slow_Time");
    // Activations add up while the hold runs: at time 10 with endTime_ 12 and duration 5 the new
    // end is 17. With endTime_ already past, at 4, it is 15.
    endTime_ = std::max(endTime_, engine::Time::time()) + duration;
    OnActivate.Invoke();
}

void PowerupSlowTime::Update() {
    const float now = engine::Time::time();
    // Past the last key the scale is set to exactly 1, whatever value the curve ends on.
    if (now > endTime_ + LastKeyTime()) {
        GameTimeScale::SetPlayScale(1);
        SetEnabled(false);
        OnExpire.Invoke();
        return;
    }
    if (timeCurve) GameTimeScale::SetPlayScale(timeCurve->Evaluate(now - endTime_));
}

float PowerupSlowTime::RemainingTime() const {
    if (!enabled()) return 0;
    return std::max(0.f, endTime_ + LastKeyTime() - engine::Time::time());
}

float PowerupSlowTime::LastKeyTime() const {
    return timeCurve && timeCurve->curve ? timeCurve->curve->lastKeyTime() : 0.f;
}

void PowerupSlowTime::OnDestroy() {
    // The time scale outlives the scene: a game left while slowed must not slow the next scene.
    if (enabled()) GameTimeScale::SetPlayScale(1);
}
