/*
 * Destroys its own scene object at start unless this is a debug build and invert is off.
 */
#include "game/menus/DebugEnabler.h"

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"

void DebugEnabler::Start() {
    if (engine::Debug::isDebugBuild() && !invert) return;
    engine::Destroy(gameObject());
}
