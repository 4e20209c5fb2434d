/*
 * Checks the leaderboard kept as a file in the cloud folder: ranking, the player's own entry,
 * damaged files and the file's location. The fixture points CloudFolder at a temporary folder for
 * the length of each test, so no real board is touched. Tests add scores through Submit and look
 * at them through Scores, or put raw bytes in the board's place with Write to see how Load and
 * Submit treat them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/NestedJson.h"
#include "engine/storage/TempFolder.h"
#include "platform/gamesservices/CloudFolder.h"
#include "platform/gamesservices/LeaderboardFile.h"

namespace platform {
namespace {

class LeaderboardFileTest : public ::testing::Test {
protected:
    // The override is global to the process, so the former value is remembered here and put back
    // by the destructor. Members are built before this body runs, so board_ already exists when
    // the override is set.
    LeaderboardFileTest() : previous_(CloudFolder::Override()) { CloudFolder::SetOverride(cloud_.Path()); }
    ~LeaderboardFileTest() override { CloudFolder::SetOverride(previous_); }

    static std::string ReadAll(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& bytes) {
        // An ofstream does not create missing folders, and no board may have been submitted yet.
        std::filesystem::create_directories(board_.Path().parent_path());
        // The stream is a temporary, so the file is flushed and closed before Write returns.
        std::ofstream(board_.Path(), std::ios::binary) << bytes;
    }

    engine::test::TempFolder cloud_;
    std::filesystem::path previous_;
    LeaderboardFile board_{"leaderboard_high_scores"};
};

TEST_F(LeaderboardFileTest, EachProfileKeepsItsBestAndEqualScoresShareARank) {
    struct Post {
        const char* player;
        int64_t score;
    };
    // Alice's 700 comes after her 900 and must not lower it, while her 950 replaces it. Bob's 1100
    // likewise leaves his 1200 standing.
    const std::vector<Post> posts = {{"alice", 900}, {"bob", 1200},  {"alice", 700}, {"carol", 900},
                                     {"dave", 50},   {"alice", 950}, {"bob", 1100}};
    for (const Post& p : posts) ASSERT_TRUE(board_.Submit(p.player, p.score));

    struct Expected {
        const char* player;
        int rank;
        int64_t score;
    };
    const std::vector<Expected> expected = {
        {"bob", 1, 1200}, {"alice", 2, 950}, {"carol", 3, 900}, {"dave", 4, 50}};
    const auto scores = board_.Scores("carol", 10);
    ASSERT_TRUE(scores);
    ASSERT_EQ(scores->top.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(scores->top[i].player, expected[i].player) << i;
        EXPECT_EQ(scores->top[i].rank, expected[i].rank) << i;
        EXPECT_EQ(scores->top[i].score, expected[i].score) << i;
    }
    ASSERT_TRUE(scores->localUser);
    EXPECT_EQ(scores->localUser->rank, 3);

    // Raises dave from 50 to 950, level with alice. Bob's 1200 stays first and both of them get
    // rank 2.
    ASSERT_TRUE(board_.Submit("dave", 950));
    const auto tied = board_.Scores("dave", 2);
    ASSERT_TRUE(tied && tied->localUser);
    EXPECT_EQ(tied->localUser->rank, 2) << "dave ties alice";
    EXPECT_EQ(tied->top.size(), 2u) << "only the asked-for places";
    // Holds whichever of the two tied players is listed second.
    EXPECT_EQ(tied->top[1].rank, 2);
}

TEST_F(LeaderboardFileTest, APlayerWithNoScoreHasNoOwnEntry) {
    ASSERT_TRUE(board_.Submit("alice", 10));
    const auto scores = board_.Scores("bob", 10);
    ASSERT_TRUE(scores);
    EXPECT_FALSE(scores->localUser);
}

TEST_F(LeaderboardFileTest, AnUnreadableBoardIsKeptAsideAndNeverOverwritten) {
    struct Bad {
        const char* label;
        std::string bytes;
    };
    // The cases fail at different depths: broken JSON, one byte over the size limit, the wrong
    // shape, the wrong type of score and a forbidden name. The control character is written as a
    // JSON escape, so that file parses and only the decoded name is at fault. The last case is
    // nested 100000 deep.
    const std::vector<Bad> cases = {
        {"truncated", R"({"leaderboard":"x","scores":[{"player":"zed","score":)"},
        {"huge", std::string(LeaderboardFile::kMaxFileBytes + 1, ' ')},
        {"an array", R"([{"player":"zed","score":5}])"},
        {"scores not a list", R"({"scores":{"zed":5}})"},
        {"a score as text", R"({"scores":[{"player":"zed","score":"5"}]})"},
        {"a fractional score", R"({"scores":[{"player":"zed","score":5.5}]})"},
        {"a name with a control character", "{\"scores\":[{\"player\":\"z\\u001bed\",\"score\":5}]}"},
        {"deeply nested", engine::test::NestedJson(100000)},
    };
    for (const Bad& c : cases) {
        // Clears the file kept aside by the case before; otherwise this one would be put under a
        // numbered name and the check for the plain suffix would see the wrong bytes.
        std::filesystem::remove_all(board_.Path().parent_path());
        Write(c.bytes);
        // A new capture for each case, so an earlier warning cannot satisfy the check.
        engine::LogCapture log;
        EXPECT_FALSE(board_.Load()) << c.label;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is unreadable")) << c.label;
        // Submitting over a bad board still succeeds: the old bytes move aside and a new board
        // starts with this score.
        ASSERT_TRUE(board_.Submit("alice", 42)) << c.label;
        const std::filesystem::path aside = board_.Path().string() + ".unreadable";
        ASSERT_TRUE(std::filesystem::exists(aside)) << c.label;
        EXPECT_EQ(ReadAll(aside), c.bytes) << c.label;
        const auto scores = board_.Scores("alice", 10);
        ASSERT_TRUE(scores) << c.label;
        ASSERT_TRUE(scores->localUser) << c.label;
        EXPECT_EQ(scores->localUser->score, 42) << c.label;
    }
}

TEST_F(LeaderboardFileTest, ALaterBadBoardDoesNotReplaceAnEarlierOneKeptAside) {
    Write("first damage");
    ASSERT_TRUE(board_.Submit("alice", 1));
    // Overwrites the good board that the first Submit left, so the second one meets damage again
    // while the first copy is still there.
    Write("second damage");
    ASSERT_TRUE(board_.Submit("alice", 2));
    EXPECT_EQ(ReadAll(board_.Path().string() + ".unreadable"), "first damage");
    EXPECT_EQ(ReadAll(board_.Path().string() + ".unreadable.2"), "second damage");
}

TEST_F(LeaderboardFileTest, BoardIdsNeverLeaveTheLeaderboardFolder) {
    for (const std::string id : {"../../etc/passwd", "a/b", "..", ""}) {
        const std::filesystem::path path = LeaderboardFile(id).Path();
        // Comparing the parent folder shows that no separator or parent step in the id got through
        // into the path.
        EXPECT_EQ(path.parent_path(), CloudFolder::Path() / "leaderboards") << id;
        EXPECT_EQ(path.filename().string().find('/'), std::string::npos) << id;
    }
}

}  // namespace
}  // namespace platform
