#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class GameTimer;
struct WalletData;

// The rewarded videos offered under the end panel: continue the game with half the initial time (once per
// game), three times the height coins (once per game end), and a few tokens of a random powerup. Shown with
// the panel. Without a wallet only the continue is offered.
void AddEndPanelVideoOffers(engine::Scene& s, engine::GameObject* endPanel, GameTimer& timer,
                            const WalletData* wallet);
