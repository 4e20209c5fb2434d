#pragma once

namespace engine {
class GameObject;
class Panel;
class Scene;
class Transform;
}  // namespace engine
class GameTimer;

struct InGameMenuParts {
    engine::Transform* canvas = nullptr;
    GameTimer* timer = nullptr;
    engine::GameObject* endPanel = nullptr;
};

// The stacking scene's menus: the pause button (and Escape), the pause panel with restart and back to
// title behind confirmation pop-ups, and the end panel's restart and title buttons. The pause button
// slides off screen when the game ends and back if it is continued. The pause panel, its settings and its
// pop-ups have a canvas of their own over the whole HUD. Returns the pause panel.
engine::Panel* AddInGameMenu(engine::Scene& s, const InGameMenuParts& parts);
