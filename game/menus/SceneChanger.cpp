/*
 * Gives the in-game menu its actions: pop-ups are shown or hidden through the object passed in,
 * and scenes are loaded by name.
 */
#include "game/menus/SceneChanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

void SceneChanger::ConfirmationPopUpOpen(engine::GameObject* popup) {
    popup->SetActive(true);
}

void SceneChanger::ConfirmationPopupClose(engine::GameObject* popup) {
    popup->SetActive(false);
}

void SceneChanger::MainMenuSwitch() {
    engine::SceneManager::LoadScene("TitleScene");
}

void SceneChanger::ReloadScene() {
    engine::SceneManager::LoadScene("StackingGame");
}
