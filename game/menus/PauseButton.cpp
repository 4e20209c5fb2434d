#include "game/menus/PauseButton.h"

#include "engine/core/Time.h"

void PauseButton::Start() {
    engine::Time::SetTimeScale(1);
}

void PauseButton::PauseGame(bool paused) {
    engine::Time::SetTimeScale(paused ? 0.f : 1.f);
}
