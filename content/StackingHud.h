#pragma once

namespace engine {
class Camera;
class GameObject;
class Scene;
class Transform;
class VirtualCamera;
}  // namespace engine
class GameTimer;
class SandwichStack;
class ScoreSystem;
class TapInputDetector;

// The pieces of the stacking scene the HUD attaches to or listens to.
struct StackingHudParts {
    engine::Transform* canvas = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::VirtualCamera* vcam = nullptr;
    SandwichStack* stack = nullptr;
    GameTimer* timer = nullptr;
    ScoreSystem* score = nullptr;
    TapInputDetector* tapInput = nullptr;
    engine::GameObject* endPanel = nullptr;
};

// Adds the heads-up display and its feedback to a built stacking scene: the part count, the best-height
// marker and text, the ribbon's confetti (the ribbon template gains its effect here, so call this after
// RibbonPrefab is set), the low-time vignette, the miss banner, the tap hint, the flickering lamp, and
// the in-game menu with the end screen's buttons.
void AddStackingHud(engine::Scene& s, const StackingHudParts& parts);
