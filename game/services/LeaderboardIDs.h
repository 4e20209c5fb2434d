#pragma once
#include <string>

namespace Velmora {

// The games service's id of the high-score leaderboard. The app sets it from the game's settings
// ("leaderboard id"); this is the id the local stand-in uses when none is set.
class LeaderboardIDs {
public:
    static inline std::string leaderboard_high_scores = "leaderboard_high_scores";
};

}  // namespace Velmora
