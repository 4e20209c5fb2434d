#pragma once

namespace engine {
class Scene;
class Transform;
class VirtualCamera;
}  // namespace engine
class GameTimer;
class SandwichStack;
struct WalletData;
struct PowerupTuning;

struct PowerupHudParts {
    engine::Transform* canvas = nullptr;
    SandwichStack* stack = nullptr;
    const WalletData* wallet = nullptr;
    const PowerupTuning* tuning = nullptr;  // null: the built-in values
    GameTimer* timer = nullptr;             // the buttons go while its time is up; null: never
};

// The stacking scene's powerups (slow time, sticky, score multiplier, paid with the wallet's tokens) and
// their HUD: a column of buttons at the bottom right, below where the part swings, each with its token
// count and a bar while it runs; hidden when powerups are switched off and while the game's time is up.
void AddPowerups(engine::Scene& s, const PowerupHudParts& parts);

// The modifier registry, kept across scenes (the title's menu switches it; a second one removes itself),
// the camera flip on the virtual camera, and the multiplier label on the HUD when it is above 1.
void AddModifiers(engine::Scene& s, engine::VirtualCamera& vcam, engine::Transform* canvas);
