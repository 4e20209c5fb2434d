#pragma once
#include <string>

#include "engine/core/Events.h"

// The analytics events the rules and the shop send. The analytics service joins these lists; with nobody joined the
// events are sent nowhere.
class AnalyticsHook {
public:
    // The post-score event: (score, score_type).
    static inline engine::CallbackList<int, std::string> GameEndAnalytics;
    // The item-selected event: (type, content).
    static inline engine::CallbackList<std::string, std::string> ItemSelectedAnalytics;
    // The coin-spend event: (item, price).
    static inline engine::CallbackList<std::string, int> PurchaseMadeAnalytics;
    // An event of the game's own name with one integer parameter: (event, parameter, value).
    static inline engine::CallbackList<std::string, std::string, int> CustomEvent;
};
