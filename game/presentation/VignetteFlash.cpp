/*
 * Timer ticks start and stop a looping tween, whose position ChangeTransparency turns into overlay
 * alpha. _repeatingTween is the shared state: a held handle means a pulse is running. TimeGain can
 * end the pulse at once, without waiting for the next tick.
 */
#include "game/presentation/VignetteFlash.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/VirtualCamera.h"
#include "game/rules/GameTimer.h"

void VignetteFlash::Awake() {
    vignetteControl = gameObject()->GetComponent<engine::VirtualCamera>();
    // Hides the overlay until a first pulse; this has to follow the component lookup.
    SetAlpha(0);
}

void VignetteFlash::OnEnable() {
    lostListener = GameTimer::OnTimeLostStatic.Listen([this](float amount) { TimeLost(amount); }, this);
    gainListener = GameTimer::OnTimeGainStatic.Listen([this](float amount) { TimeGain(amount); }, this);
    tickingListener = GameTimer::OnTimeTickingStatic.Listen([this](float time) { TimeTicking(time); }, this);
}

void VignetteFlash::OnDisable() {
    lostListener.Reset();
    gainListener.Reset();
    tickingListener.Reset();
}

void VignetteFlash::TimeTicking(float) {
    engine::Log::Info(std::string("tween is ") + (_repeatingTween ? "False" : "True"));
    if (!GameTimer::Instance) return;
    // Exactly timeForContinuous seconds left already counts as enough time.
    if (GameTimer::Instance->timeRemaining() >= timeForContinuous) {
        engine::Log::Info("TimeTicking!Stage 1");
        if (_repeatingTween) {
            engine::Log::Info("TimeTicking!Stop");
            StopPulse();
        }
    } else if (!_repeatingTween) {
        // Started only while no handle is held, so further ticks let the pulse run on instead of
        // stacking new ones.
        _repeatingTween = engine::Engine::Current()
                              .tweens()
                              .Value(this, 0, 1, duration, [this](float v) { ChangeTransparency(v); })
                              .SetDelay(delay)
                              .SetEase(curve)
                              .SetLoop(true);
        engine::Log::Info("TimeTicking!Stage 3");
    }
}

void VignetteFlash::TimeGain(float) {
    engine::Log::Info("start to stop");
    // A small bonus may not be enough: going from 2 to 3 seconds with a limit of 5 keeps the
    // pulse.
    if (!GameTimer::Instance || GameTimer::Instance->timeRemaining() < timeForContinuous) return;
    engine::Log::Info("time correct");
    if (_repeatingTween) {
        engine::Log::Info("STOP!");
        StopPulse();
    }
}

void VignetteFlash::TimeLost(float) {}

void VignetteFlash::ChangeTransparency(float value) {
    SetAlpha(alphaCurve.Evaluate(value));
}

// The tween can halt in mid-pulse, so the alpha is set to 0 by hand, and the emptied handle lets
// TimeTicking start a new pulse later.
void VignetteFlash::StopPulse() {
    _repeatingTween.Stop();
    _repeatingTween = {};
    SetAlpha(0);
}

void VignetteFlash::SetAlpha(float alpha) {
    if (vignetteControl) vignetteControl->overlayImageAlpha = alpha;
}
