#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gamesservices/ISavedGamesClient.h"

namespace platform {

// One line of a leaderboard. Equal scores share a rank (1, 2, 2, 4).
struct LeaderboardEntry {
    int rank = 0;
    std::string player;
    int64_t score = 0;
};

// A loaded leaderboard: its best entries and the local user's own, when the user has posted one.
struct LeaderboardScores {
    std::vector<LeaderboardEntry> top;
    std::optional<LeaderboardEntry> localUser;
};

// The games-services client: sign-in, leaderboards and the cloud saved games of the signed-in user. Every
// result arrives on the main thread in a later frame than the call that asked for it, never inside it, so a
// client that talks to a server slots in behind this without the game noticing.
class IGamesServicesClient {
public:
    using ResultCallback = std::function<void(bool success)>;
    using ScoresCallback = std::function<void(bool success, const LeaderboardScores& scores)>;

    virtual ~IGamesServicesClient() = default;

    // Configures the client with cloud saved games on and makes it the game's social provider.
    virtual void Activate(bool debugLogging) = 0;
    virtual void Authenticate(ResultCallback callback) = 0;
    virtual bool IsAuthenticated() const = 0;
    // Empty while nobody is signed in.
    virtual std::string UserName() const = 0;
    virtual void SignOut() = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, ResultCallback callback) = 0;
    // The best `topCount` entries and the local user's own.
    virtual void LoadScores(const std::string& leaderboardId, int topCount, ScoresCallback callback) = 0;
    virtual void ShowLeaderboardUI() = 0;
    // The signed-in user's cloud saved games.
    virtual ISavedGamesClient& SavedGames() = 0;
};

}  // namespace platform
