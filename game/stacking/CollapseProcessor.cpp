#include "game/stacking/CollapseProcessor.h"

#include "game/rules/GameTimer.h"

void CollapseProcessor::OnEnable() {
    expiredListener = GameTimer::OnTimeExpiredStatic.Add([this] { OnCollapse(); }, this);
}

void CollapseProcessor::OnDisable() {
    GameTimer::OnTimeExpiredStatic.Remove(expiredListener);
}

void CollapseProcessor::OnCollapse() {
    StartCoroutine(DelayCurrencySave(0.2f));
}

engine::Task CollapseProcessor::DelayCurrencySave(float delayTime) {
    // Real time: the game may be paused at time scale 0 when it ends.
    co_await engine::WaitForSecondsRealtime{delayTime};
    OnSaveRequested.Invoke();
}
