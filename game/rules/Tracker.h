#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"

// Marks the start and the end of a game: owns the two game-wide lists, ends the game when the timer
// expires and reports the game's figures.
class Tracker : public engine::Behaviour {
public:
    // Shared by all scenes; listeners join on enable (or creation) and leave on disable (or destruction).
    static inline engine::CallbackList<> GameStartDelegate;
    static inline engine::CallbackList<> GameEndDelegate;

    int missedStack = 0;
    int finalScore = 0;

    void EndCondition();
    void Missed(bool miss);
    void FinalScoreTally(bool playerScoreEND);
    void ShopButtonOptions(bool entered);
    void ItemPurchasedOptions(bool purchased);
    void ShopButtonMainMenu(bool entered);
    void ItemPurchasedMainMenu(bool purchased);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    double sceneLoadTime = 0;
    engine::ListenerId expiredListener = 0;
};
