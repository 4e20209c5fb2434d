/*
 * Shows the title's panels on the first frame, loads game scenes by name and scrolls by moving its
 * own transform, in y only.
 */
#include "game/menus/TitleSceneMenu.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Panel.h"

void TitleSceneMenu::Start() {
    mainMenu->ShowSolo();
    if (tos) tos->Show();
}

void TitleSceneMenu::LoadStackingScene() {
    engine::SceneManager::LoadScene("StackingGame");
}

void TitleSceneMenu::LoadHalloweenStackingScene() {
    engine::SceneManager::LoadScene("HalloweenStackingGame");
}

void TitleSceneMenu::ChangeMenuPosition(engine::Transform* location) {
    const engine::Vector3 at = transform()->position();
    // Whole pixels: integer halving rounds an odd screen height down.
    const float screenMiddle = static_cast<float>(engine::Screen::height() / 2);
    // With the menu at y 300, location at 900 and the middle at 960, the menu goes to 360, which
    // carries location up by 60.
    transform()->SetPosition({at.x, at.y - location->position().y + screenMiddle, at.z});
}

void TitleSceneMenu::OnTouchDrag(engine::Vector2 delta) {
    transform()->Translate({0, delta.y, 0});
}
