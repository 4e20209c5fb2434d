/*
 * Destroys the whole game object, not just this component.
 */
#include "game/menus/SelfDeleter.h"

#include "engine/core/Scene.h"

void SelfDeleter::OnStateEnter() {
    engine::Destroy(gameObject());
}
