/*
 * Stores both requests separately and combines them in Apply, so a scale of 0.5 set during a pause
 * takes effect on resuming.
 */
#include "game/rules/GameTimeScale.h"

#include "engine/core/Time.h"

void GameTimeScale::SetPlayScale(float scale) {
    playScale_ = scale;
    Apply();
}

void GameTimeScale::SetPaused(bool paused) {
    paused_ = paused;
    Apply();
}

void GameTimeScale::Reset() {
    playScale_ = 1;
    paused_ = false;
    Apply();
}

void GameTimeScale::Apply() {
    engine::Time::SetTimeScale(paused_ ? 0.f : playScale_);
}
