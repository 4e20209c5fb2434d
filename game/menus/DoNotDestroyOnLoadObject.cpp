/*
 * Marks its scene object in Awake so that scene loads leave it in place.
 */
#include "game/menus/DoNotDestroyOnLoadObject.h"

#include "engine/core/Scene.h"

void DoNotDestroyOnLoadObject::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}
