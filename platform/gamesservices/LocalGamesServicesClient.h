#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/gamesservices/FolderSavedGamesClient.h"
#include "platform/gamesservices/IGamesServicesClient.h"

namespace platform {

// The games-services client of a desktop without a games service: a local profile signs in by name, its
// saved games are files in its own subfolder of the cloud folder and each leaderboard is a LeaderboardFile
// there. Work is done in the call; results are posted to the ReportQueue for a later frame.
class LocalGamesServicesClient final : public IGamesServicesClient {
public:
    // Signs in as `profile` (checked with LocalProfile::Validate); with none, or an unusable one, every
    // sign-in fails and the game plays signed out.
    explicit LocalGamesServicesClient(std::optional<std::string> profile);

    void Activate(bool debugLogging) override;
    void Authenticate(ResultCallback callback) override;
    bool IsAuthenticated() const override { return authenticated_; }
    std::string UserName() const override { return authenticated_ ? *profile_ : std::string(); }
    void SignOut() override { authenticated_ = false; }
    // From now on signs in as `profile` (checked as the constructor's), with that profile's own saved games;
    // signed out until the next Authenticate. False, with the profile unchanged, for an unusable name.
    bool SetProfile(const std::string& profile, std::string& why);
    // No profile until the next SetProfile: every sign-in fails meanwhile.
    void ClearProfile() {
        authenticated_ = false;
        profile_.reset();
    }
    // The profile it signs in as, signed in or not.
    const std::optional<std::string>& profile() const { return profile_; }
    void ReportScore(int64_t score, const std::string& leaderboardId, ResultCallback callback) override;
    void LoadScores(const std::string& leaderboardId, int topCount, ScoresCallback callback) override;
    void ShowLeaderboardUI() override;
    ISavedGamesClient& SavedGames() override { return savedGames_; }

    // What ShowLeaderboardUI opens: the app's own leaderboard screen.
    void SetLeaderboardScreen(std::function<void()> open) { openScreen_ = std::move(open); }

private:
    std::optional<std::string> profile_;
    bool authenticated_ = false;
    bool debugLogging_ = false;
    FolderSavedGamesClient savedGames_;
    std::function<void()> openScreen_;
};

}  // namespace platform
