// Signed-in games through the real executable: profiles, the shared cloud folder and the leaderboard.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameProcess.h"

namespace fs = std::filesystem;
using namespace app_test;

namespace {
// Each run gets its own data folder but shares the one cloud folder under dir, so whatever passes
// between two data folders has to go through the cloud. The text in who goes as it is to the end
// of the command line: it may be empty, carry other options such as --analytics off, or hold shell
// syntax that the caller has quoted itself.
ProcessRun Play(const TempDir& dir, const std::string& dataFolder, const std::string& who, int seed) {
    return Crumbtower("--headless --autoplay --seed " + std::to_string(seed) + " --data-dir " +
                      (dir / dataFolder) + " --cloud-dir " + (dir / "cloud") + " " + who);
}
}  // namespace

TEST(SignedInGame, TwoProfilesOnOneCloudFolderEachSeeTheirOwnRank) {
    TempDir dir;
    const ProcessRun alice = Play(dir, "phone", "--sign-in alice", 4);
    const ProcessRun bob = Play(dir, "tablet", "--sign-in bob", 5);
    ASSERT_EQ(alice.exitCode, 0) << alice.errors;
    ASSERT_EQ(bob.exitCode, 0) << bob.errors;
    ASSERT_EQ(alice.lines.size(), 1u);
    ASSERT_EQ(bob.lines.size(), 1u);
    const auto& a = alice.lines[0];
    const auto& b = bob.lines[0];
    EXPECT_EQ(a["signedIn"], true);
    EXPECT_EQ(b["signedIn"], true);
    // Equal scores would leave the expected order open, since the checks below pick 1 or 2 by
    // comparing these two.
    ASSERT_NE(a["score"].get<double>(), b["score"].get<double>()) << "pick seeds that score differently";
    // Alice's rank was read before bob played; bob's rank places him against her best.
    EXPECT_EQ(a["rank"], 1);
    // Say alice scored 30 and bob 40: he is first here and she is second after her replay. With 40
    // and 30 he is second and she is first again.
    EXPECT_EQ(b["rank"], b["score"].get<double>() > a["score"].get<double>() ? 1 : 2);

    // A third game by alice sees the board both left.
    const ProcessRun again = Play(dir, "phone", "--sign-in alice", 4);
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    // The replay uses seed 4 again, so her first score stands for it too and the order against bob
    // rests on the same two numbers.
    EXPECT_EQ(again.lines[0]["rank"], a["score"].get<double>() > b["score"].get<double>() ? 1 : 2);
}

TEST(SignedInGame, CoinsEarnedOnOneDataFolderAreThereOnAnotherAfterSignIn) {
    TempDir dir;
    const ProcessRun first = Play(dir, "phone", "--sign-in alice", 4);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const int earned = first.lines.at(0)["coins"].get<int>();
    ASSERT_GT(earned, 0) << "pick a seed that earns coins";
    const ProcessRun second = Play(dir, "tablet", "--sign-in alice", 5);
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    // The tablet folder is new, so the first game's coins can only come through alice's record in
    // the cloud folder. With 12 earned first, the total must be 13 or more.
    EXPECT_GT(second.lines.at(0)["coins"].get<int>(), earned)
        << "the second game starts from the first's coins";

    // Another profile on the same cloud folder starts from nothing.
    const ProcessRun other = Play(dir, "laptop", "--sign-in bob", 4);
    ASSERT_EQ(other.exitCode, 0) << other.errors;
    // This is the seed of alice's first game, so the totals match only when none of her coins
    // reach bob: if she earned 12, he must end on exactly 12.
    EXPECT_EQ(other.lines.at(0)["coins"], earned) << "bob's game earns what alice's first did, from zero";
}

TEST(SignedInGame, SignedOutGamesKeepOffTheLeaderboardAndTheCloud) {
    TempDir dir;
    // Giving no sign-in option at all must act like --signed-out. Both runs use the same folders,
    // so the check after the loop covers the two together.
    for (const std::string who : {"--signed-out", ""}) {
        const ProcessRun run = Play(dir, "phone", who, 4);
        ASSERT_EQ(run.exitCode, 0) << who << run.errors;
        EXPECT_EQ(run.lines.at(0)["signedIn"], false) << who;
        EXPECT_TRUE(run.lines.at(0)["rank"].is_null()) << who;
    }
    EXPECT_FALSE(fs::exists(dir.path / "cloud" / "leaderboards"));
}

TEST(SignedInGame, UnusableProfileNamesAreRefusedOnTheCommandLine) {
    TempDir dir;
    // As /bin/sh takes them: control characters come from printf.
    const std::vector<std::string> names = {"''",
                                            std::string(10000, 'x'),
                                            "\"$(printf 'a\\tb')\"",
                                            "\"$(printf 'a\\nb')\"",
                                            "\"$(printf '\\033[31m')\"",
                                            "'   '"};
    // The double quotes inside the strings keep each printf result a single argument, tab or line
    // break included. The empty name is quoted so that it still arrives as an argument instead of
    // leaving --sign-in without a value.
    for (const std::string& name : names) {
        const ProcessRun run = Play(dir, "phone", "--sign-in " + name, 4);
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_NE(run.errors.find("--sign-in"), std::string::npos) << name << ": " << run.errors;
        EXPECT_TRUE(run.lines.empty()) << name;
    }
    // The runs all use the same cloud path, so a folder made by any one of them fails this.
    EXPECT_FALSE(fs::exists(dir.path / "cloud")) << "nothing was written for a refused name";
}

TEST(SignedInGame, APathLikeProfileNameStaysInsideTheCloudFolder) {
    TempDir dir;
    const ProcessRun run = Play(dir, "phone", "--sign-in ../../escaped", 4);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.lines.at(0)["signedIn"], true);
    EXPECT_EQ(run.lines.at(0)["rank"], 1);
    // Followed from the cloud folder, ../../escaped leads to this place beside the temporary
    // folder.
    EXPECT_FALSE(fs::exists(dir.path.parent_path() / "escaped"));
    // A name with only its dots and slashes stripped would still leave "escaped" in a path, so
    // this rules that out too. The iterator throws if the cloud folder is missing, which also
    // fails the test.
    for (const auto& entry : fs::recursive_directory_iterator(dir.path / "cloud"))
        EXPECT_EQ(entry.path().string().find("escaped"), std::string::npos) << entry.path();
}

TEST(PlayStatistics, AGameEndWritesItsScoreTimeAndMissesToTheDataFolder) {
    TempDir dir;
    const ProcessRun run = Play(dir, "phone", "", 4);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto& game = run.lines.at(0);
    std::vector<nlohmann::ordered_json> events;
    std::ifstream in(dir.path / "phone" / "analytics.jsonl");
    // A missing file leaves events empty, which the count below catches; a line that is not valid
    // JSON makes parse throw.
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::ordered_json::parse(line));
    // The bot buys nothing and uses no powerup, so the game end is all there is.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["event"], "Game_End");
    EXPECT_EQ(events[0]["parameters"]["Final_Score"], game["parts"]);
    const std::vector<std::string> order = {"Score", "Time", "Misses"};
    // Event 0 is the game end, so Score, Time and Misses sit at 1, 2 and 3.
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(events[i + 1]["event"], "post_score") << i;
        EXPECT_EQ(events[i + 1]["parameters"]["character"], order[i]) << i;
    }
    EXPECT_EQ(events[1]["parameters"]["score"], game["parts"]);
    // The posted time may differ by up to a second: 41 posted for 41.6 seconds played passes.
    EXPECT_NEAR(events[2]["parameters"]["score"].get<double>(), game["gameSeconds"].get<double>(), 1.0);
    EXPECT_EQ(events[3]["parameters"]["score"], game["misses"]);

    // This run needs a folder of its own, since the phone one already holds the file from the
    // first run.
    const ProcessRun off = Play(dir, "tablet", "--analytics off", 4);
    ASSERT_EQ(off.exitCode, 0) << off.errors;
    EXPECT_FALSE(fs::exists(dir.path / "tablet" / "analytics.jsonl"));
}

TEST(SignedInGame, CoinsEarnedSignedOutAreAbsorbedByTheFirstSignIn) {
    TempDir dir;
    const ProcessRun offline = Play(dir, "phone", "--signed-out", 4);
    ASSERT_EQ(offline.exitCode, 0) << offline.errors;
    const int earnedOffline = offline.lines.at(0)["coins"].get<int>();
    ASSERT_GT(earnedOffline, 0) << "pick a seed that earns coins";
    const ProcessRun online = Play(dir, "phone", "--sign-in alice", 5);
    ASSERT_EQ(online.exitCode, 0) << online.errors;
    // What that second game earns from nothing, for a profile with no offline coins to bring.
    const ProcessRun alone = Play(dir, "laptop", "--sign-in bob", 5);
    ASSERT_EQ(alone.exitCode, 0) << alone.errors;
    // Bob's game measures what seed 5 earns alone. With 12 coins from offline and 20 from his
    // game, alice must have exactly 32; offline coins lost or counted twice would give 20 or 44.
    EXPECT_EQ(online.lines.at(0)["coins"].get<int>(), earnedOffline + alone.lines.at(0)["coins"].get<int>())
        << "the offline coins were not carried into the signed-in record";
    // Signed out again on a fresh data folder, alice's coins are not there: they live in her cloud record.
    const ProcessRun elsewhere = Play(dir, "tablet", "--signed-out", 4);
    ASSERT_EQ(elsewhere.exitCode, 0) << elsewhere.errors;
    // Seed 4 played signed out earns what the first game did, so any of alice's coins on top would
    // show.
    EXPECT_EQ(elsewhere.lines.at(0)["coins"], earnedOffline);
}
