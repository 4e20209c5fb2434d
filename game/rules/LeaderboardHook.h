#pragma once
#include <cstdint>

#include "engine/core/Events.h"

// The high-score leaderboard submission. The leaderboard service joins with its SubmitScore and adds the
// high-scores leaderboard id it owns; with nobody joined the score goes nowhere.
class LeaderboardHook {
public:
    static inline engine::CallbackList<int64_t> SubmitScore;
};
