/*
 * Turns the game's analytics calls into named events with parameters and passes them through Send,
 * the single place that checks for a client and the player's setting. Rules and shop code raise
 * events on the AnalyticsHook lists, and a Connection links those lists to the functions here for
 * as long as it exists.
 */
#include "game/services/AnalyticsManager.h"

#include <utility>

#include "engine/storage/PlayerPrefs.h"
#include "game/rules/AnalyticsHook.h"

bool AnalyticsManager::KeepPlayStatistics() {
    // An entry of another type reads as the default: kept, as it was before the player chose.
    return engine::PlayerPrefs::GetInt(kKeepPlayStatisticsKey, 1) != 0;
}

void AnalyticsManager::SetKeepPlayStatistics(bool keep) {
    engine::PlayerPrefs::SetInt(kKeepPlayStatisticsKey, keep ? 1 : 0);
}

// The client is tested first, so without one the stored setting is not even read.
void AnalyticsManager::Send(platform::AnalyticsEvent event) {
    if (analyticsClient && KeepPlayStatistics()) analyticsClient->LogEvent(event);
}

void AnalyticsManager::PurchaseMadeAnalytics(const std::string& item, int32_t price) {
    // The price is widened to 64 bits, as integer values are sent as int64_t.
    Send({"spend_virtual_currency",
          {{"item_name", item}, {"virtual_currency_name", std::string("gems")}, {"value", int64_t{price}}}});
}

void AnalyticsManager::GameEndAnalytics(int32_t score, const std::string& score_type) {
    Send({"post_score", {{"character", score_type}, {"score", int64_t{score}}}});
}

void AnalyticsManager::ItemSelectedAnalytics(const std::string& type, const std::string& content) {
    Send({"select_content", {{"content_type", type}, {"item_id", content}}});
}

// The event name is the caller's own; the overload below differs only in sending text as the
// value.
void AnalyticsManager::CustomEvent(const std::string& event, const std::string& parameter, int64_t value) {
    Send({event, {{parameter, value}}});
}

void AnalyticsManager::CustomEvent(const std::string& event, const std::string& parameter,
                                   const std::string& value) {
    Send({event, {{parameter, value}}});
}

// Each id is kept for the destructor. A second Connection alive at the same time would add the
// functions again, and each event would be sent twice.
AnalyticsManager::Connection::Connection()
    : gameEnd_(AnalyticsHook::GameEndAnalytics.Add(&AnalyticsManager::GameEndAnalytics)),
      itemSelected_(AnalyticsHook::ItemSelectedAnalytics.Add(&AnalyticsManager::ItemSelectedAnalytics)),
      purchaseMade_(AnalyticsHook::PurchaseMadeAnalytics.Add(&AnalyticsManager::PurchaseMadeAnalytics)),
      custom_(AnalyticsHook::CustomEvent.Add([](std::string event, std::string parameter, int value) {
          // A lambda is used because CustomEvent is overloaded and the list carries an int; the
          // explicit int64_t picks the numeric overload.
          CustomEvent(event, parameter, int64_t{value});
      })) {}

// Removes just the four listeners this connection added, so the hook lists can go on being used by
// others.
AnalyticsManager::Connection::~Connection() {
    AnalyticsHook::GameEndAnalytics.Remove(gameEnd_);
    AnalyticsHook::ItemSelectedAnalytics.Remove(itemSelected_);
    AnalyticsHook::PurchaseMadeAnalytics.Remove(purchaseMade_);
    AnalyticsHook::CustomEvent.Remove(custom_);
}
