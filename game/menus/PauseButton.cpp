/*
 * Forwards pause requests to the shared game time scale and resets that scale on start.
 */
#include "game/menus/PauseButton.h"

#include "game/rules/GameTimeScale.h"

void PauseButton::Start() {
    GameTimeScale::Reset();
}

void PauseButton::PauseGame(bool paused) {
    GameTimeScale::SetPaused(paused);
}
