/*
 * Turns stack height into coins while a game runs and pays them when it ends. Height updates only
 * raise currencyGranted; OnEndGame pays it and keeps it in lastGranted for the video bonus. Height
 * coins, hook coins and the bonus all go through AddCurency, which is why paidThisGame covers them
 * together.
 */
#include "game/rules/CurrencyManager.h"

#include <cmath>

#include "game/rules/CoinGrantHook.h"
#include "game/rules/Tracker.h"
#include "game/stacking/SandwichStack.h"

void CurrencyManager::Awake() {
    instance = this;
}

void CurrencyManager::OnEnable() {
    heightListener =
        SandwichStack::AddOnMaxHeightReachedUpdate([this](float height) { OnHeightIncreased(height); }, this);
    endListener = Tracker::GameEndDelegate.Add([this] { OnEndGame(); }, this);
    startListener = Tracker::GameStartDelegate.Add([this] { OnStartGame(); }, this);
    // The score system's end-of-game coins go to the current manager only, however many are enabled.
    coinGrantListener = CoinGrantHook::AddCurency.Add(
        [this](int coins) {
            if (instance.get() == this) AddCurency(coins);
        },
        this);
}

void CurrencyManager::OnDisable() {
    SandwichStack::RemoveOnMaxHeightReachedUpdate(heightListener);
    Tracker::GameEndDelegate.Remove(endListener);
    Tracker::GameStartDelegate.Remove(startListener);
    CoinGrantHook::AddCurency.Remove(coinGrantListener);
}

void CurrencyManager::OnStartGame() {
    currencyGranted = 0;
    paidThisGame = 0;
}

void CurrencyManager::OnHeightIncreased(float height) {
    // A threshold of 0 or less would pay without bound.
    if (heightThreshold <= 0) return;
    // Only full thresholds count: with a threshold of 3, a height of 10.5 gives 3 coins.
    const auto granted = static_cast<int32_t>(std::floor(height / static_cast<float>(heightThreshold)));
    // Keeps the highest count, so a lower height reported later takes nothing back.
    if (granted > currencyGranted) currencyGranted = granted;
}

void CurrencyManager::OnEndGame() {
    AddCurency(currencyGranted);
    // Must be copied before the reset below, or the video bonus would have nothing to double.
    lastGranted = currencyGranted;
    currencyGranted = 0;
}

void CurrencyManager::OnRewardWatched() {
    AddCurency(2 * lastGranted);
    // Makes the bonus a single payment: another call pays 0 until a game ends again.
    lastGranted = 0;
}

void CurrencyManager::AddCurency(int32_t Amount) {
    currencyObject->AddCurrency(Amount);
    paidThisGame = CurrencyPurchaseObject::SaturatingAdd(paidThisGame, Amount);
}
