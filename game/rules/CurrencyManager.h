#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "game/economy/CurrencyPurchaseObject.h"

// Pays coins for the height of the stack: one per heightThreshold of the game's best height, at game end.
// Also the way into the wallet for the score system's end-of-game coins, and the rewarded-video bonus.
class CurrencyManager : public engine::Behaviour {
public:
    // The newest manager; no duplicate check, a later one simply takes over.
    static inline engine::Ref<CurrencyManager> instance;

    std::shared_ptr<CurrencyPurchaseObject> currencyObject;
    int32_t heightThreshold = 3;

    void OnHeightIncreased(float height);
    void OnStartGame();
    void OnEndGame();
    // Twice the coins of the last game end, once; reached through designer events.
    void OnRewardWatched();
    // What OnRewardWatched would pay now.
    int32_t RewardedBonus() const { return CurrencyPurchaseObject::SaturatingAdd(lastGranted, lastGranted); }
    void AddCurency(int32_t Amount);
    // Every coin paid since the game started (a continued game keeps counting), for the end panel.
    int32_t CoinsPaidThisGame() const { return paidThisGame; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int32_t currencyGranted = 0;
    int32_t lastGranted = 0;
    int32_t paidThisGame = 0;

    engine::ListenerId heightListener = 0;
    engine::ListenerId startListener = 0;
    engine::ListenerId endListener = 0;
    engine::ListenerId coinGrantListener = 0;
};
