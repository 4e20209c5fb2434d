/*
 * Ends the game when the timer expires and passes the figures on to game listeners and analytics.
 * EndCondition is the centre: it raises the end event, takes the final count from ScoreSystem and
 * reports score, time and misses. The remaining methods are small reporting entry points that do
 * nothing when their flag is false.
 */
#include "game/rules/Tracker.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/rules/AnalyticsHook.h"
#include "game/rules/GameTimer.h"
#include "game/rules/ScoreSystem.h"
#include "game/stacking/GameEvents.h"

namespace {
void SendItemSelected(bool send, const char* type, const char* content) {
    if (send) AnalyticsHook::ItemSelectedAnalytics.Invoke(type, content);
}
}  // namespace

// The tracker is built with its stacking scene, so its creation time is the scene's load time.
void Tracker::Awake() {
    sceneLoadTime = engine::Time::timeAsDouble();
}

// The timer's list is static, so the listener must leave it in OnDisable; a disabled tracker does
// not end the game on expiry.
void Tracker::OnEnable() {
    expiredListener = GameTimer::OnTimeExpiredStatic.Add([this] { EndCondition(); }, this);
}

void Tracker::OnDisable() {
    GameTimer::OnTimeExpiredStatic.Remove(expiredListener);
}

void Tracker::EndCondition() {
    // The end listeners run before the count is read, so finalScore includes a change they make to
    // it. ScoreSystem submits its height score during this call, ahead of OnGameEnd.
    GameEndDelegate.Invoke();
    finalScore = ScoreSystem::CurrentScore;
    GameEvents::OnGameEnd.Invoke(finalScore);
    const double secondsInScene = engine::Time::timeAsDouble() - sceneLoadTime;
    AnalyticsHook::GameEndAnalytics.Invoke(finalScore, "Score");
    // Whole seconds since the scene loaded, cut off rather than rounded: 75.9 is sent as 75. This
    // includes time before the game started.
    AnalyticsHook::GameEndAnalytics.Invoke(static_cast<int>(std::trunc(secondsInScene)), "Time");
    AnalyticsHook::GameEndAnalytics.Invoke(missedStack, "Misses");
}

void Tracker::Missed(bool miss) {
    // The count is not reset at a game's start; it runs for the life of the tracker.
    if (miss) ++missedStack;
}

void Tracker::FinalScoreTally(bool playerScoreEND) {
    if (!playerScoreEND) return;
    finalScore = ScoreSystem::CurrentScore;
    AnalyticsHook::CustomEvent.Invoke("Game_End", "Final_Score", finalScore);
}

void Tracker::ShopButtonOptions(bool entered) {
    SendItemSelected(entered, "shop_entered", "options");
}
void Tracker::ItemPurchasedOptions(bool purchased) {
    SendItemSelected(purchased, "item_purchased", "options");
}
void Tracker::ShopButtonMainMenu(bool entered) {
    SendItemSelected(entered, "shop_entered", "main_menu");
}
void Tracker::ItemPurchasedMainMenu(bool purchased) {
    SendItemSelected(purchased, "item_purchased", "main_menu");
}
