#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Panel;
class Transform;
}  // namespace engine

// The title menu: starts the stacking scenes and scrolls the menu, which lives in screen pixels.
class TitleSceneMenu : public engine::Behaviour {
public:
    engine::Ref<engine::Panel> mainMenu;
    engine::Ref<engine::Panel> tos;  // the terms panel, which decides by itself whether it stays

    void LoadStackingScene();
    void LoadHalloweenStackingScene();
    // Brings location (a point of the menu) to the vertical centre of the screen.
    void ChangeMenuPosition(engine::Transform* location);
    // Follows vertical drags one to one.
    void OnTouchDrag(engine::Vector2 delta);

protected:
    void Start() override;
};
