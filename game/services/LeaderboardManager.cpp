/*
 * Forwards score uploads and leaderboard reads to the games-services client, which is fetched from
 * SocialIntegration again on each call. GetPlayerScore is built on LoadScores and only turns its
 * result into one number. With no client, both paths report failure at once, before the call
 * returns.
 */
#include "game/services/LeaderboardManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/services/SocialIntegration.h"

namespace Velmora {

void LeaderboardManager::SubmitScore(int64_t score, const std::string& leaderboardID) {
    auto report = [](bool success) {
        engine::Log::Info(std::string("Score uploaded with ") + (success ? "True" : "False"));
    };
    if (platform::IGamesServicesClient* client = SocialIntegration::Client())
        client->ReportScore(score, leaderboardID, report);
    else
        report(false);
}

void LeaderboardManager::GetPlayerScore(const std::string& leaderboardID,
                                        std::function<void(int64_t)> callback) {
    // A count of 0 is enough here, since only the local user's own entry is read from the result,
    // not the top list.
    LoadScores(leaderboardID, 0,
               [callback = std::move(callback)](bool success, const platform::LeaderboardScores& scores) {
                   if (!callback) return;
                   callback(success && scores.localUser ? scores.localUser->score : kNoScore);
               });
}

void LeaderboardManager::LoadScores(const std::string& leaderboardID, int topCount, ScoresCallback callback) {
    if (platform::IGamesServicesClient* client = SocialIntegration::Client())
        client->LoadScores(leaderboardID, topCount, std::move(callback));
    else if (callback)
        callback(false, {});
}

}  // namespace Velmora
