#pragma once

namespace engine {
class GameObject;
class Scene;
class TextLabel;
class Transform;
}  // namespace engine

// The labels of the end panel that other parts of the scene fill in.
struct StackingEndPanel {
    engine::GameObject* panel = nullptr;  // hidden until the end move is over
    engine::TextLabel* balance = nullptr;
};

// The panel a game ends on, hidden until shown: the score, the best score or "New best!", the coins the
// game earned and the balance, each with what it is. Its buttons are added with the in-game menu.
StackingEndPanel AddStackingEndPanel(engine::Scene& s, engine::Transform* canvas);
