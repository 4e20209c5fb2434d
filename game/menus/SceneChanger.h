#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// The in-game menu: restart, back to the title, and the confirmation pop-ups in front of both.
class SceneChanger : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> restartConfirmation;
    engine::Ref<engine::GameObject> mainMenuConfirmation;

    void ConfirmationPopUpOpen(engine::GameObject* popup);
    void ConfirmationPopupClose(engine::GameObject* popup);
    void MainMenuSwitch();
    // Always the standard stacking scene, from the seasonal one too.
    void ReloadScene();
};
