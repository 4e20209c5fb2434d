// The game's HTTP client against a real server in this process, frame by frame on a stepped engine.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/gamesservices/HttpGamesServicesClient.h"
#include "server/ServerFixture.h"

namespace server_test {
namespace {

using platform::HttpGamesServicesClient;
using platform::SavedGameMetadata;
using platform::SavedGameRequestStatus;

// Fixture that runs the game's HTTP client against the in-process server of ServerTest. Each test
// gets its own temporary folder for token files, and engine_ steps the frames in which the
// client's answers arrive. The helpers below turn the callback style into plain return values:
// they make a request, step frames until the callback has run, and hand back what it was given.
class HttpClientTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // mkdtemp replaces the six X characters in place, so the string must be writable and
        // folder_ is taken from it only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "crumbtower-client-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        ServerTest::TearDown();
    }

    // The device name picks the token file, so two clients made with the same device share one
    // stored sign-in, while different devices share nothing but the server. Port 0 stands for the
    // fixture's own server; a nonzero port is used as given.
    std::unique_ptr<HttpGamesServicesClient> Client(const std::string& device, std::optional<std::string> name,
                                                    std::optional<std::string> password, int port = 0) {
        std::string why;
        platform::HttpGamesServicesOptions options;
        options.url = *platform::ServiceUrl::Parse("http://127.0.0.1:" + std::to_string(port ? port : Port()), why);
        options.name = std::move(name);
        options.password = std::move(password);
        options.tokenFile = TokenFile(device);
        options.timeout = std::chrono::seconds(5);
        options.lockstep = true;
        return std::make_unique<HttpGamesServicesClient>(std::move(options));
    }
    std::filesystem::path TokenFile(const std::string& device) const { return folder_ / device / "token.json"; }

    // Runs frames until `done` holds; the client answers in the frame after each request.
    template <class Done>
    void FramesUntil(const Done& done) {
        // The limit of 50 frames keeps a lost answer from hanging the run. The loop then just
        // ends, so callers must check for themselves whether the answer came.
        for (int i = 0; i < 50 && !done(); ++i) engine_.Frame();
    }
    bool SignIn(HttpGamesServicesClient& client) {
        // Empty until the callback runs, which is how the check below tells no answer yet from a
        // refusal. The return value merges the two: both come back as false.
        std::optional<bool> result;
        client.Authenticate([&](bool ok) { result = ok; });
        EXPECT_FALSE(result) << "an answer must never come inside the call";
        FramesUntil([&] { return result.has_value(); });
        return result.value_or(false);
    }
    std::pair<SavedGameRequestStatus, SavedGameMetadata> Open(HttpGamesServicesClient& client,
                                                              const std::string& name) {
        std::optional<std::pair<SavedGameRequestStatus, SavedGameMetadata>> result;
        client.SavedGames().Open(name, [&](SavedGameRequestStatus s, const SavedGameMetadata& m) { result = {s, m}; });
        FramesUntil([&] { return result.has_value(); });
        // With no answer inside the frame limit the caller gets InternalError and default
        // metadata.
        return result.value_or(std::make_pair(SavedGameRequestStatus::InternalError, SavedGameMetadata{}));
    }
    // Takes the metadata of an earlier Open instead of opening again, so a test can let another
    // device write in between and then commit with what has become a stale version.
    SavedGameRequestStatus Commit(HttpGamesServicesClient& client, const SavedGameMetadata& opened,
                                  const std::string& data) {
        std::optional<SavedGameRequestStatus> result;
        client.SavedGames().Commit(opened, {"Saved at: now", {}}, data,
                                   [&](SavedGameRequestStatus s, const SavedGameMetadata&) { result = s; });
        FramesUntil([&] { return result.has_value(); });
        return result.value_or(SavedGameRequestStatus::InternalError);
    }
    std::string Read(HttpGamesServicesClient& client, const std::string& name) {
        const auto [status, metadata] = Open(client, name);
        // The placeholder is not valid JSON, so a read that never answered cannot be mistaken for
        // saved data by a test that parses the result.
        std::string data = "<unread>";
        client.SavedGames().ReadData(metadata, [&](SavedGameRequestStatus, const std::string& d) { data = d; });
        // A single frame has to be enough here, unlike in the helpers that use FramesUntil.
        engine_.Frame();
        return data;
    }

    engine::Engine engine_{std::make_unique<engine::SteppedClock>(1.0f / 60)};
    std::filesystem::path folder_;
};

TEST_P(HttpClientTest, AFreeNameMakesTheAccountATakenOneNeedsItsPassword) {
    auto phone = Client("phone", "Alice", "correct horse");
    EXPECT_TRUE(SignIn(*phone));
    EXPECT_EQ(phone->UserName(), "Alice");
    // Looks in the server's own store, so the account is shown to exist there and not just in the
    // client's view.
    EXPECT_TRUE(Store().FindPlayer("Alice"));

    struct Case {
        const char* device;
        const char* name;
        std::optional<std::string> password;
        bool signedIn;
    };
    // Every case uses a device of its own, so no token file left by an earlier case can stand in
    // for the password.
    const Case cases[] = {
        {"tablet", "Alice", "correct horse", true},
        {"laptop", "alice", "correct horse", true},  // the server folds ASCII case
        {"thief", "Alice", "wrong guess!", false},
        {"nopass", "Alice", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        auto client = Client(c.device, c.name, c.password);
        EXPECT_EQ(SignIn(*client), c.signedIn);
        EXPECT_EQ(client->IsAuthenticated(), c.signedIn);
        // A refused sign-in must leave no token file behind; an accepted one must have written it
        // by the time its answer arrives.
        EXPECT_EQ(std::filesystem::exists(TokenFile(c.device)), c.signedIn);
    }
}

TEST_P(HttpClientTest, TheTokenIsKeptOwnerOnlyAndServesTheNextRunWithoutAPassword) {
    // The client is a temporary that is gone at the end of this statement, so everything checked
    // below comes from what it left on disk.
    ASSERT_TRUE(SignIn(*Client("phone", "Alice", "correct horse")));
    struct stat info {};
    ASSERT_EQ(stat(TokenFile("phone").c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions; 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ifstream in(TokenFile("phone"));
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.find("correct horse"), std::string::npos);

    // Same device but no password, so the token file is the only thing this client can sign in
    // with.
    auto later = Client("phone", "Alice", std::nullopt);
    EXPECT_TRUE(SignIn(*later));
    // The file must be gone as soon as SignOut returns, which is why it is checked before the next
    // frame runs.
    later->SignOut();
    EXPECT_FALSE(std::filesystem::exists(TokenFile("phone")));
    engine_.Frame();
    EXPECT_FALSE(SignIn(*Client("phone", "Alice", std::nullopt))) << "signed out: no token, no password";
}

TEST_P(HttpClientTest, AStaleCommitKeepsTheCopySavedLast) {
    auto phone = Client("phone", "Alice", "correct horse");
    auto tablet = Client("tablet", "Alice", "correct horse");
    ASSERT_TRUE(SignIn(*phone));
    ASSERT_TRUE(SignIn(*tablet));
    // Builds a save in which only the save time and the coins vary. The save number stays 1
    // throughout, so it cannot decide which copy wins.
    const auto wrapper = [](int64_t lastSaved, int coins) {
        return engine::Json{{"lastSaved", lastSaved}, {"saveNumber", 1}, {"data", {{"coins", coins}}}}.dump();
    };
    // The starting cloud copy has lastSaved 100 and 5 coins; the cases below are measured against
    // it.
    ASSERT_EQ(Commit(*phone, Open(*phone, "wallet.sav").second, wrapper(100, 5)), SavedGameRequestStatus::Success);

    struct Case {
        const char* what;
        int64_t tabletLastSaved;
        SavedGameRequestStatus status;
        int coinsKept;
    };
    // The order matters. Times 50 and 100 are not later than the cloud's 100, so the commit fails
    // and 5 coins stay; 200 is later, so it succeeds and 9 coins replace them. From then on the
    // cloud holds 200, so a case added after the last one would be compared with that.
    const Case cases[] = {
        {"the tablet's copy is older", 50, SavedGameRequestStatus::InternalError, 5},
        {"equal times keep the cloud's", 100, SavedGameRequestStatus::InternalError, 5},
        {"the tablet's copy is newer", 200, SavedGameRequestStatus::Success, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tablet opened before the phone's latest write, so its commit names a stale version.
        const SavedGameMetadata stale = Open(*tablet, "wallet.sav").second;
        // The phone writes back the very bytes it reads, so the time and the coins stay as they
        // were while the tablet's opened version falls behind.
        ASSERT_EQ(Commit(*phone, Open(*phone, "wallet.sav").second, Read(*phone, "wallet.sav")),
                  SavedGameRequestStatus::Success);
        EXPECT_EQ(Commit(*tablet, stale, wrapper(c.tabletLastSaved, 9)), c.status);
        // Read back through the phone, so the check sees the server's copy and not something the
        // tablet holds.
        EXPECT_EQ(engine::Json::parse(Read(*phone, "wallet.sav"))["data"]["coins"], c.coinsKept);
    }
}

TEST_P(HttpClientTest, AnUnreachableServerFailsEveryCallAndNothingIsKept) {
    StopServer();  // nothing listens on the port any more
    // Nonzero, so Client uses it as it is and does not fall back to the fixture's port.
    const int closedPort = 1;
    auto client = Client("phone", "Alice", "correct horse", closedPort);
    EXPECT_FALSE(SignIn(*client));
    EXPECT_FALSE(client->IsAuthenticated());
    EXPECT_FALSE(std::filesystem::exists(TokenFile("phone")));
    EXPECT_EQ(Open(*client, "wallet.sav").first, SavedGameRequestStatus::TimeoutError);
    // Starts as true, so the check at the end passes only if the callback really ran and reported
    // failure.
    bool reported = true;
    client->ReportScore(10, "high", [&](bool ok) { reported = ok; });
    engine_.Frame();
    EXPECT_FALSE(reported);
}

TEST_P(HttpClientTest, ScoresComeBackRankedWithTheLocalUsersOwn) {
    auto alice = Client("a", "Alice", "correct horse");
    auto bob = Client("b", "Bob", "correct horse");
    ASSERT_TRUE(SignIn(*alice));
    ASSERT_TRUE(SignIn(*bob));
    int posted = 0;
    // Only successes are counted. If one report failed, the count would stay below 2, the frame
    // limit would end the wait and the assertion after it would stop the test.
    alice->ReportScore(300, "high", [&](bool ok) { posted += ok; });
    bob->ReportScore(500, "high", [&](bool ok) { posted += ok; });
    // Both scores must be in before the board is loaded, or the ranking could lack a player.
    FramesUntil([&] { return posted == 2; });
    ASSERT_EQ(posted, 2);
    std::optional<platform::LeaderboardScores> scores;
    alice->LoadScores("high", 10, [&](bool ok, const platform::LeaderboardScores& s) {
        if (ok) scores = s;
    });
    FramesUntil([&] { return scores.has_value(); });
    ASSERT_TRUE(scores);
    ASSERT_EQ(scores->top.size(), 2u);
    // Bob's 500 beats Alice's 300, so he comes first although she reported first; Alice takes rank
    // 2.
    EXPECT_EQ(scores->top[0].player, "Bob");
    EXPECT_EQ(scores->top[1].rank, 2);
    ASSERT_TRUE(scores->localUser);
    EXPECT_EQ(scores->localUser->player, "Alice");
    EXPECT_EQ(scores->localUser->score, 300);
}

// The settings' own account requests, one client through a run of them: each answer as the server meant it.
TEST_P(HttpClientTest, SettingsAccountRequestsTellWhatTheServerSaid) {
    using platform::AccountAnswer;
    struct Case {
        const char* label;
        bool create;
        const char* name;
        const char* password;
        AccountAnswer answer;
    };
    // The cases build on each other. The first creates the account that the second finds taken and
    // the third fails to enter. An unknown name gets the same answer as a wrong password. The last
    // case must succeed, because the checks after the loop expect Alice to be signed in.
    const Case cases[] = {
        {"a new account", true, "Alice", "correct horse", AccountAnswer::SignedIn},
        {"the name again", true, "Alice", "another horse", AccountAnswer::NameTaken},
        {"a wrong password", false, "Alice", "wrong horse", AccountAnswer::WrongPassword},
        {"a name nobody has", false, "Nobody", "correct horse", AccountAnswer::WrongPassword},
        {"a short password", true, "Bob", "short", AccountAnswer::BadPassword},
        {"the right password", false, "Alice", "correct horse", AccountAnswer::SignedIn},
    };
    auto client = Client("phone", std::nullopt, std::nullopt);
    // Captures from before the first request, so the check after the loop covers every case. The
    // word it looks for is part of each password used here except the short one.
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::optional<AccountAnswer> answer;
        const auto take = [&answer](AccountAnswer a) { answer = a; };
        if (c.create)
            client->CreateAccount(c.name, c.password, take);
        else
            client->SignInAs(c.name, c.password, take);
        EXPECT_FALSE(answer) << "an answer must never come inside the call";
        FramesUntil([&] { return answer.has_value(); });
        EXPECT_EQ(answer, c.answer);
    }
    EXPECT_EQ(client->UserName(), "Alice");
    EXPECT_FALSE(log.Contains("horse")) << "a password reached the log";

    // The next run, given no name or password, is the player signed in last.
    client.reset();
    // Same device as the client just destroyed, so both the sign-in and the name can only come
    // from what that client stored.
    auto next = Client("phone", std::nullopt, std::nullopt);
    EXPECT_TRUE(SignIn(*next));
    EXPECT_EQ(next->UserName(), "Alice");
    next->SignOut();
    auto afterSignOut = Client("phone", std::nullopt, std::nullopt);
    EXPECT_FALSE(SignIn(*afterSignOut)) << "a signed-out player stays signed out";

    StopServer();
    // A device with no token file, pointed at port 1, so the answer must come from the failed
    // connection.
    auto away = Client("tablet", std::nullopt, std::nullopt, 1);
    std::optional<AccountAnswer> answer;
    away->SignInAs("Alice", "correct horse", [&](AccountAnswer a) { answer = a; });
    FramesUntil([&] { return answer.has_value(); });
    EXPECT_EQ(answer, AccountAnswer::Unreachable);
    EXPECT_FALSE(away->IsAuthenticated());
}

// Each test above runs once per listed backend, and BackendName supplies the suffix of the test's
// name.
INSTANTIATE_TEST_SUITE_P(Sqlite, HttpClientTest, testing::Values(Backend::Sqlite), BackendName);

}  // namespace
}  // namespace server_test
