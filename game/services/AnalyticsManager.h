#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Events.h"
#include "platform/analytics/AnalyticsEvent.h"

// The game's analytics events, sent to the analytics client (fire and forget). With no client set, or with
// statistics switched off, nothing is sent.
class AnalyticsManager {
public:
    // "Keep play statistics" in the settings, on unless stored as 0.
    static constexpr const char* kKeepPlayStatisticsKey = "keepPlayStatistics";

    static void SetClient(platform::IAnalyticsClient* client) { analyticsClient = client; }
    // Read at every event, so switching it in the settings holds from the next event on.
    static bool KeepPlayStatistics();
    static void SetKeepPlayStatistics(bool keep);

    // Virtual currency spent: item, currency "gems", value = price.
    static void PurchaseMadeAnalytics(const std::string& item, int32_t price);
    // Score posted: character = score_type, score = score.
    static void GameEndAnalytics(int32_t score, const std::string& score_type);
    // Content selected: content type = type, item id = content.
    static void ItemSelectedAnalytics(const std::string& type, const std::string& content);
    // An event of the game's own name with one parameter.
    static void CustomEvent(const std::string& event, const std::string& parameter, int64_t value);
    static void CustomEvent(const std::string& event, const std::string& parameter, const std::string& value);

    // Joins the lists the rules and the shop raise their events on; undone by the returned connection.
    class Connection {
    public:
        Connection();
        ~Connection();
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;

    private:
        engine::ListenerId gameEnd_, itemSelected_, purchaseMade_, custom_;
    };

private:
    static void Send(platform::AnalyticsEvent event);
    static inline platform::IAnalyticsClient* analyticsClient = nullptr;
};
