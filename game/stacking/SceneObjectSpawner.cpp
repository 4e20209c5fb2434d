/*
 * Creates the object as a child of the spawner, with its position and rotation, before passing it
 * to OnSpawn listeners.
 */
#include "game/stacking/SceneObjectSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void SceneObjectSpawner::Spawn(const engine::Template& sceneObjectTemplate) {
    engine::GameObject* spawned = engine::Instantiate(sceneObjectTemplate, transform()->position(),
                                                      transform()->rotation(), transform());
    OnSpawn.Invoke(spawned);
}
