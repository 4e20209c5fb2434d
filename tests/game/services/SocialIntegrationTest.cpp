/*
 * Runs sign-in, the start-up loader and the leaderboard against a local games-services client.
 * Answers arrive during a later engine frame, not inside the call, so each test makes a request,
 * runs frames, and then looks at what its listeners recorded. The client and the cloud folder are
 * installed in shared static state, which the fixture sets up before a test and puts back after
 * it. The profile given to the client decides whether signing in succeeds.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/storage/TempFolder.h"
#include "game/services/AccountLoader.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/SocialIntegration.h"
#include "platform/gamesservices/CloudFolder.h"
#include "platform/gamesservices/LocalGamesServicesClient.h"

namespace Velmora {
namespace {

// A local games-services client for one test, on fresh data and cloud folders; the start-up state is put
// back after it.
class SocialIntegrationTest : public ::testing::Test {
protected:
    // The earlier override is read in the initializer list, before the body replaces it; read any
    // later, it would be this test's own folder. A profile name makes sign-in succeed under that
    // name, and no profile makes it fail.
    explicit SocialIntegrationTest(std::optional<std::string> profile = "alice")
        : previousCloud_(platform::CloudFolder::Override()), client_(std::move(profile)) {
        platform::CloudFolder::SetOverride(cloud_.Path());
        SocialIntegration::SetClient(&client_);
    }
    ~SocialIntegrationTest() override {
        // Runs before the members are destroyed, so SocialIntegration lets go of client_ and the
        // cloud override stops pointing at cloud_ while both still exist.
        SocialIntegration::Reset();
        platform::CloudFolder::SetOverride(previousCloud_);
    }

    // Every sign-in attempt, in order.
    void WatchAttempts() {
        attemptListener_ = SocialIntegration::OnSignInAttempt.Add([this](bool s) { attempts_.push_back(s); });
    }
    // Runs before the fixture's destructor, so the listener, which captures this, is gone before
    // attempts_ is. A test that didn't watch passes the initial id 0.
    void TearDown() override { SocialIntegration::OnSignInAttempt.Remove(attemptListener_); }

    struct LoaderEvents {
        std::vector<std::pair<uint64_t, bool>> logins;  // frame, result
        std::vector<uint64_t> loads;                    // frames
        bool loadFollowedLogin = false;
    };
    // The handlers keep a reference to events, so it must outlive every frame the test runs after
    // this call.
    AccountLoader* AddLoader(LoaderEvents& events) {
        auto* loader = engine_.activeScene().CreateObject("AccountLoader")->AddComponent<AccountLoader>();
        loader->onLoginAttempt.Wire(
            [&events](bool s) { events.logins.emplace_back(engine::Time::frameCount(), s); }, loader);
        loader->onLoad.Wire(
            [&events] {
                // Sampled at the moment of loading, since frame numbers alone can't tell the order
                // when both events fall in the same frame.
                events.loadFollowedLogin = !events.logins.empty();
                events.loads.push_back(engine::Time::frameCount());
            },
            loader);
        return loader;
    }

    // Declaration order matters: the folders come before the engine and the client, so they are
    // created first and destroyed last.
    engine::test::TempDataFolder data_;
    engine::test::TempFolder cloud_;
    std::filesystem::path previousCloud_;
    engine::Engine engine_;
    platform::LocalGamesServicesClient client_;
    std::vector<bool> attempts_;
    engine::ListenerId attemptListener_ = 0;
};

// Without a profile the local client turns every sign-in down, which gives the failure path.
class SignedOutSocialIntegrationTest : public SocialIntegrationTest {
protected:
    SignedOutSocialIntegrationTest() : SocialIntegrationTest(std::nullopt) {}
};

TEST_F(SocialIntegrationTest, SignInAnswersInALaterFrameAndAgainWhileSignedInDoesNothing) {
    WatchAttempts();
    engine::LogCapture log;
    SocialIntegration::Initialize();
    EXPECT_TRUE(SocialIntegration::Initialized());
    EXPECT_TRUE(attempts_.empty()) << "answered inside the call";
    engine_.Frame();
    ASSERT_EQ(attempts_, std::vector<bool>{true});
    EXPECT_TRUE(SocialIntegration::IsSignedIn());
    EXPECT_EQ(SocialIntegration::UserName(), "alice");
    EXPECT_TRUE(log.Contains("(Velmora/SocialIntegration): Signed in as: alice"));

    // Already signed in, so this call is expected to leave the count of attempts at one even after
    // a frame has passed.
    SocialIntegration::SignIn();
    engine_.Frame();
    EXPECT_EQ(attempts_.size(), 1u) << "a second sign-in raised an event";

    SocialIntegration::SignOut();
    EXPECT_FALSE(SocialIntegration::IsSignedIn());
    EXPECT_EQ(SocialIntegration::UserName(), "");
    engine_.Frame();
    EXPECT_EQ(attempts_.size(), 1u) << "signing out raises no event";
    EXPECT_TRUE(log.Contains("Signed out"));
}

TEST_F(SocialIntegrationTest, TheLoaderSignsInThenLoadsOnceTheAttemptIsOver) {
    LoaderEvents events;
    AddLoader(events);
    // Five frames leave room for the answer and for the load that waits on it; the test fixes
    // their order, not the exact frame.
    for (int i = 0; i < 5; ++i) engine_.Frame();
    ASSERT_EQ(events.logins.size(), 1u);
    EXPECT_TRUE(events.logins[0].second);
    ASSERT_EQ(events.loads.size(), 1u);
    EXPECT_TRUE(events.loadFollowedLogin) << "onLoad came before the attempt";
    EXPECT_GE(events.loads[0], events.logins[0].first);
}

TEST_F(SocialIntegrationTest, TheLoaderShownAgainGetsTheSignedInResultAtItsFirstFrame) {
    SocialIntegration::Initialize();
    engine_.Frame();
    ASSERT_TRUE(SocialIntegration::IsSignedIn());
    LoaderEvents events;
    AddLoader(events);
    // Taken after the loader is added and before any frame runs, so before + 1 is the first frame
    // the loader sees.
    const uint64_t before = engine::Time::frameCount();
    engine_.Frame();
    ASSERT_EQ(events.logins.size(), 1u);
    EXPECT_TRUE(events.logins[0].second);
    EXPECT_EQ(events.logins[0].first, before + 1) << "not at its first frame";
    // At the end of that frame, after the attempt, since nothing is loading.
    ASSERT_EQ(events.loads.size(), 1u);
    EXPECT_EQ(events.loads[0], before + 1);
    EXPECT_TRUE(events.loadFollowedLogin);
    for (int i = 0; i < 3; ++i) engine_.Frame();
    EXPECT_EQ(events.loads.size(), 1u) << "onLoad is raised once";
}

// onLoad waits for the attempt to end, not to succeed. If it depended on success, a player without
// an account would be stuck at start-up.
TEST_F(SignedOutSocialIntegrationTest, AFailedSignInStillLetsTheGameGoOnWithLocalSaves) {
    engine::LogCapture log;
    LoaderEvents events;
    AddLoader(events);
    for (int i = 0; i < 5; ++i) engine_.Frame();
    ASSERT_EQ(events.logins.size(), 1u);
    EXPECT_FALSE(events.logins[0].second);
    EXPECT_EQ(events.loads.size(), 1u);
    EXPECT_FALSE(SocialIntegration::IsSignedIn());
    EXPECT_TRUE(log.Contains("(Velmora/SocialIntegration): Sign-in failed"));
}

TEST_F(SocialIntegrationTest, GetPlayerScoreHandsTheBestOrNoScore) {
    const std::string board = "leaderboard_high_scores";
    // Asks for the score and runs one frame to get the answer. The optional separates no answer at
    // all from an answer of kNoScore. The callback writes to a local by reference, so the answer
    // has to arrive within that one frame.
    auto playerScore = [&] {
        std::optional<int64_t> got;
        LeaderboardManager::GetPlayerScore(board, [&](int64_t s) { got = s; });
        EXPECT_FALSE(got) << "answered inside the call";
        engine_.Frame();
        return got;
    };
    EXPECT_EQ(playerScore(), LeaderboardManager::kNoScore) << "signed out: the board cannot be loaded";
    SocialIntegration::Initialize();
    engine_.Frame();
    EXPECT_EQ(playerScore(), LeaderboardManager::kNoScore) << "never posted";

    engine::LogCapture log;
    LeaderboardManager::SubmitScore(1200, board);
    LeaderboardManager::SubmitScore(800, board);
    engine_.Frame();
    // Both uploads report success, although 800 doesn't beat 1200: a lower score is accepted but
    // leaves the player's best alone.
    EXPECT_EQ(log.Count("Score uploaded with True"), 2);
    EXPECT_EQ(playerScore(), 1200) << "the best, not the last";

    SocialIntegration::SignOut();
    // Signed out, the submission still reports back, with False, instead of being dropped
    // silently.
    LeaderboardManager::SubmitScore(5000, board);
    engine_.Frame();
    EXPECT_TRUE(log.Contains("Score uploaded with False"));
}

}  // namespace
}  // namespace Velmora
