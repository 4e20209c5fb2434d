// Whole games through the real executables: crumbtower signed in to a crumbtower-server.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "app/GameProcess.h"
#include "server/ServerProcess.h"

namespace server_test {
namespace {

using app_test::Crumbtower;
using app_test::ProcessRun;
using app_test::TempDir;

// Each test gets its own folder, database and server process, so coins and scores never carry over
// from one test to the next.
class GamesServiceGame : public testing::Test {
protected:
    void SetUp() override {
        server_.emplace(dir_.path.string(), "sqlite:" + (dir_ / "games.db"));
        port_ = server_->WaitForPort();
        ASSERT_GT(port_, 0) << server_->Log();
        // The game reads the password from a file, which keeps it off the command line. Mode 0600
        // lets only the owner read it.
        std::ofstream(dir_ / "password") << "correct horse\n";
        chmod((dir_ / "password").c_str(), 0600);
    }
    // Each device name gets its own data folder, so two devices share no local files and can only
    // meet through the server. A port of 0 means the fixture's server.
    ProcessRun Play(const std::string& device, const std::string& who, int seed, int port = 0) {
        return Crumbtower("--headless --autoplay --seed " + std::to_string(seed) + " --data-dir " + (dir_ / device) +
                          " --games-service http://127.0.0.1:" + std::to_string(port ? port : port_) +
                          " --sign-in " + who + " --password-file " + (dir_ / "password"));
    }

    // Declared before server_ and so destroyed after it: the server is gone before its folder is.
    TempDir dir_;
    std::optional<ServerProcess> server_;
    int port_ = 0;
};

TEST_F(GamesServiceGame, CoinsEarnedOnOneMachineAreThereOnAnother) {
    const ProcessRun first = Play("phone", "alice", 4);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(first.lines.size(), 1u);
    EXPECT_EQ(first.lines[0]["signedIn"], true);
    const int earned = first.lines[0]["coins"].get<int>();
    ASSERT_GT(earned, 0) << "pick a seed that earns coins";

    const ProcessRun second = Play("tablet", "alice", 5);
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_GT(second.lines.at(0)["coins"].get<int>(), earned) << "the second game starts from the first's coins";

    // Another player on the same server starts from nothing.
    const ProcessRun other = Play("laptop", "bob", 4);
    ASSERT_EQ(other.exitCode, 0) << other.errors;
    // Bob plays Alice's first seed and must end with exactly her first total. Had he begun with
    // any of her coins, he would have more.
    EXPECT_EQ(other.lines.at(0)["coins"], earned);
}

TEST_F(GamesServiceGame, TwoPlayersShareTheBoardWithTheirRightRanks) {
    const ProcessRun alice = Play("phone", "alice", 4);
    const ProcessRun bob = Play("tablet", "bob", 5);
    ASSERT_EQ(alice.exitCode, 0) << alice.errors;
    ASSERT_EQ(bob.exitCode, 0) << bob.errors;
    const double a = alice.lines.at(0)["score"].get<double>();
    const double b = bob.lines.at(0)["score"].get<double>();
    ASSERT_NE(a, b) << "pick seeds that score differently";
    EXPECT_EQ(alice.lines[0]["rank"], 1);
    // Alice's score is already posted when Bob plays, so his rank depends on which is higher.
    // Alice was alone on the board and had to be first.
    EXPECT_EQ(bob.lines[0]["rank"], b > a ? 1 : 2);
    const ProcessRun again = Play("phone", "alice", 4);
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_EQ(again.lines.at(0)["rank"], a > b ? 1 : 2);
}

TEST_F(GamesServiceGame, WithTheServerDownTheGamePlaysOnWithLocalFiles) {
    // port_ is a plain number and outlives the process, so the game below is still pointed at the
    // old address.
    server_.reset();  // killed: nothing listens on its port
    const ProcessRun offline = Play("phone", "alice", 4, port_);
    ASSERT_EQ(offline.exitCode, 0) << offline.errors;
    EXPECT_EQ(offline.lines.at(0)["signedIn"], false);
    EXPECT_GT(offline.lines[0]["coins"].get<int>(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "phone/saved_currency.sav")) << "the coins were kept locally";
}

}  // namespace
}  // namespace server_test
