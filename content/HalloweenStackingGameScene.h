#pragma once
#include "engine/core/SceneManager.h"

// Registers "HalloweenStackingGame": the stacking game as buildStackingGame makes it (with the Halloween
// theme as its only theme), dressed for the night (a dark purple sky until the theme's sky takes over,
// orange light) with an end-panel button that plays this scene again; its restart button still loads the
// standard scene.
void RegisterHalloweenStackingGameScene(engine::SceneManager::Builder buildStackingGame);
