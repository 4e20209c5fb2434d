/*
 * Passes the scene name from a designer event straight to the scene manager.
 */
#include "game/menus/ChangeScene.h"

#include "engine/core/SceneManager.h"

void ChangeScene::SceneChange(const std::string& name) {
    engine::SceneManager::LoadScene(name);
}
