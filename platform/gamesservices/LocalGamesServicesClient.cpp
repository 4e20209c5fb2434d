/*
 * Answers sign-in and score requests on the machine itself. Scores are touched only while
 * authenticated_ is set, and Authenticate sets it only when a validated profile exists, which is
 * why profile_ can be dereferenced there unchecked. Each outcome is captured by value in its
 * report, so a sign-out or profile change does not alter an answer already waiting.
 */
#include "platform/gamesservices/LocalGamesServicesClient.h"

#include <utility>

#include "engine/core/Log.h"
#include "platform/gamesservices/LeaderboardFile.h"
#include "platform/gamesservices/LocalProfile.h"
#include "platform/gamesservices/ReportQueue.h"

namespace platform {
namespace {
// A missing profile passes silently and an unusable one is logged; both end as nullopt.
std::optional<std::string> Checked(std::optional<std::string> profile) {
    if (!profile) return std::nullopt;
    std::string why;
    std::optional<std::string> valid = LocalProfile::Validate(*profile, why);
    // The name itself is not logged: it may be anything, control characters included.
    if (!valid) engine::Log::Warning("LocalGamesServicesClient: the profile name cannot be used: " + why);
    return valid;
}

void Answer(IGamesServicesClient::ResultCallback callback, bool success) {
    ReportQueue::Post([callback = std::move(callback), success] {
        if (callback) callback(success);
    });
}
}  // namespace

// savedGames_ reads profile_ here, so profile_ must stay declared before it in the class.
LocalGamesServicesClient::LocalGamesServicesClient(std::optional<std::string> profile)
    : profile_(Checked(std::move(profile))),
      savedGames_(profile_ ? LocalProfile::FolderName(*profile_) : std::string("signed-out")) {}

bool LocalGamesServicesClient::SetProfile(const std::string& profile, std::string& why) {
    std::optional<std::string> valid = LocalProfile::Validate(profile, why);
    if (!valid) return false;
    // Reached only after validation, so a refused name leaves the session as it was. savedGames_
    // is then replaced in place, and references from SavedGames() stay valid but now serve the new
    // profile.
    authenticated_ = false;
    profile_ = std::move(valid);
    savedGames_ = FolderSavedGamesClient(LocalProfile::FolderName(*profile_));
    return true;
}

void LocalGamesServicesClient::Activate(bool debugLogging) {
    debugLogging_ = debugLogging;
    if (debugLogging_) engine::Log::Info("LocalGamesServicesClient: active, cloud saved games on");
}

void LocalGamesServicesClient::Authenticate(ResultCallback callback) {
    authenticated_ = profile_.has_value();
    if (debugLogging_)
        engine::Log::Info(authenticated_ ? "LocalGamesServicesClient: local profile authenticated"
                                         : "LocalGamesServicesClient: no local profile to sign in");
    Answer(std::move(callback), authenticated_);
}

void LocalGamesServicesClient::ReportScore(int64_t score, const std::string& leaderboardId,
                                           ResultCallback callback) {
    // Signed out, the && stops before any file is touched and the callback gets false.
    const bool stored = authenticated_ && LeaderboardFile(leaderboardId).Submit(*profile_, score);
    Answer(std::move(callback), stored);
}

void LocalGamesServicesClient::LoadScores(const std::string& leaderboardId, int topCount,
                                          ScoresCallback callback) {
    std::optional<LeaderboardScores> scores;
    if (authenticated_) scores = LeaderboardFile(leaderboardId).Scores(*profile_, topCount);
    // The callback always receives a scores object; on failure it is an empty one next to false.
    ReportQueue::Post([callback = std::move(callback), scores = std::move(scores)] {
        if (callback) callback(scores.has_value(), scores.value_or(LeaderboardScores{}));
    });
}

void LocalGamesServicesClient::ShowLeaderboardUI() {
    if (openScreen_) openScreen_();
}

}  // namespace platform
