#pragma once
#include <functional>

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

// The registry of gameplay modifiers, kept across scenes so the title's switches reach the game; a second
// one (every scene makes one, for a game started directly) removes itself.
void AddModifierRegistry(engine::Scene& s);

// The modifiers menu, hidden until opened: a switch per modifier with what it pays, the total score
// multiplier, and a back button. onClose runs when the player leaves it.
engine::GameObject* AddModifiersScreen(engine::Scene& s, engine::Transform* canvas, std::function<void()> onClose);
