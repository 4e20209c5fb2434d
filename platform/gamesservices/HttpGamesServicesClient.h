#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/gamesservices/HttpRequestThread.h"
#include "platform/gamesservices/HttpSavedGamesClient.h"
#include "platform/gamesservices/IGamesServicesClient.h"
#include "platform/gamesservices/IPlayerAccounts.h"

namespace platform {

struct HttpGamesServicesOptions {
    ServiceUrl url;
    // The player to sign in as; none: every sign-in fails and the game plays signed out.
    std::optional<std::string> name;
    // Used only when no stored token works; kept in memory, never written or logged.
    std::optional<std::string> password;
    // Where the session token is kept between runs (written owner-only).
    std::filesystem::path tokenFile;
    std::chrono::seconds timeout{10};
    bool lockstep = false;  // see HttpRequestThread
};

// The games-services client of a crumbtower-server: sign-in with a name and password (the account is made
// when the name is free), leaderboards and cloud saved games over HTTP. Requests run on a thread of their
// own; every result reaches the game on the main thread in a later frame. A server that cannot be reached
// fails the call, and the game goes on with its local files.
class HttpGamesServicesClient final : public IGamesServicesClient, public IPlayerAccounts {
public:
    explicit HttpGamesServicesClient(HttpGamesServicesOptions options);

    void Activate(bool debugLogging) override;
    void Authenticate(ResultCallback callback) override;
    bool IsAuthenticated() const override { return !token_.empty(); }
    std::string UserName() const override { return token_.empty() ? std::string() : userName_; }
    void SignOut() override;
    void ReportScore(int64_t score, const std::string& leaderboardId, ResultCallback callback) override;
    void LoadScores(const std::string& leaderboardId, int topCount, ScoresCallback callback) override;
    void ShowLeaderboardUI() override;
    ISavedGamesClient& SavedGames() override { return savedGames_; }
    // The settings' own sign-in: as `name`, which later runs sign in as with the token kept.
    void CreateAccount(const std::string& name, std::string password, AnswerCallback callback) override;
    void SignInAs(const std::string& name, std::string password, AnswerCallback callback) override;

    void SetLeaderboardScreen(std::function<void()> open) { openScreen_ = std::move(open); }

private:
    void CheckStoredToken(std::string token, ResultCallback callback);
    void SignInWithPassword(bool mayCreate, ResultCallback callback);
    void CreatePlayer(ResultCallback callback);
    void SignedIn(std::string token, std::string name);
    std::optional<std::string> StoredToken() const;

    HttpGamesServicesOptions options_;
    bool debugLogging_ = false;
    std::string token_;
    std::string userName_;
    std::function<void()> openScreen_;
    HttpRequestThread requests_;
    HttpSavedGamesClient savedGames_;
};

}  // namespace platform
