#pragma once
#include "engine/core/SceneManager.h"

// Registers "HalloweenStackingGame": the stacking game as buildStackingGame makes it, dressed for
// Halloween (a dark purple sky, orange light, spooky background layers) with an end-panel button that
// plays this scene again; its restart button still loads the standard scene.
void RegisterHalloweenStackingGameScene(engine::SceneManager::Builder buildStackingGame);
