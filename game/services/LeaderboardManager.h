#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "platform/gamesservices/IGamesServicesClient.h"

namespace Velmora {

// Scores to and from the games service's leaderboards. Answers come in a later frame.
class LeaderboardManager {
public:
    // What GetPlayerScore hands over when there is no score to read.
    static constexpr int64_t kNoScore = std::numeric_limits<int64_t>::min();
    using ScoresCallback = platform::IGamesServicesClient::ScoresCallback;

    // Logs "Score uploaded with True" or "… False" when the client answers.
    static void SubmitScore(int64_t score, const std::string& leaderboardID);
    // The signed-in player's best on that board, or kNoScore when the board cannot be loaded or the
    // player has no score on it.
    static void GetPlayerScore(const std::string& leaderboardID, std::function<void(int64_t)> callback);
    // The best `topCount` entries and the player's own, for the leaderboard screen and the headless line.
    static void LoadScores(const std::string& leaderboardID, int topCount, ScoresCallback callback);
};

}  // namespace Velmora
