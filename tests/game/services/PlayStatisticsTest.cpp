/*
 * Feeds PlayStatistics hand-made analytics events and checks the totals and averages it draws from
 * them. Game builds the event run of one finished game, and Join strings such runs together with
 * stray events, so order and gaps can be tested. The expected values show that a "Score" post
 * opens a game, to which the later "Time" and "Misses" posts belong. The second test goes through
 * FromFiles, which also has to log what could not be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/services/PlayStatistics.h"

namespace {

using platform::AnalyticsEvent;

AnalyticsEvent Post(const std::string& character, int64_t score) {
    return {"post_score", {{"character", character}, {"score", score}}};
}

// The events of one game end, as the tracker sends them.
std::vector<AnalyticsEvent> Game(int64_t parts, int64_t seconds, int64_t misses) {
    // The height appears twice, as Final_Score and as the "Score" post, yet must be counted once:
    // Game(40, 120, 10) gives height 40 and 40 + 10 = 50 parts.
    return {{"Game_End", {{"Final_Score", parts}}},
            Post("Score", parts),
            Post("Time", seconds),
            Post("Misses", misses)};
}

std::vector<AnalyticsEvent> Join(std::initializer_list<std::vector<AnalyticsEvent>> parts) {
    std::vector<AnalyticsEvent> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(PlayStatistics, GameEndsAreSummedUpAndEverythingElseIsLeftOut) {
    struct Case {
        const char* label;
        std::vector<AnalyticsEvent> events;
        int games;
        int64_t best;
        // Averages over the games counted. For the three games the heights give (40 + 70 + 10) / 3
        // = 40, the parts (50 + 72 + 40) / 3 = 54 and the seconds 330 / 3 = 110.
        double height, parts, seconds;
    };
    const AnalyticsEvent shop{"select_content", {{"content_type", std::string("shop_entered")}}};
    // In the cut-off case the lone score of 30 is a game without time or misses, but still divides
    // the averages: parts (30 + 60) / 2 = 45, seconds 100 / 2 = 50. Among the misshapen posts, a
    // score held as text and a post without a character are skipped, so only the 8 counts.
    const std::vector<Case> cases = {
        {"no events", {}, 0, 0, 0, 0, 0},
        {"only other events", {shop, shop}, 0, 0, 0, 0, 0},
        {"one game", Game(40, 120, 10), 1, 40, 40, 50, 120},
        {"three games among shop visits",
         Join({Game(40, 120, 10), {shop}, Game(70, 150, 2), Game(10, 60, 30)}), 3, 70, 40, 54, 110},
        {"a game with nothing on the tower", Game(0, 30, 5), 1, 0, 0, 5, 30},
        {"time and misses before any game end belong to no game",
         Join({{Post("Time", 999), Post("Misses", 999)}, Game(20, 100, 4)}), 1, 20, 20, 24, 100},
        {"a game end cut off after its score", Join({{Post("Score", 30)}, Game(50, 100, 10)}), 2, 50, 40, 45,
         50},
        {"posts of the wrong shape",
         {{"post_score", {{"character", std::string("Score")}, {"score", std::string("many")}}},
          {"post_score", {{"score", int64_t{5}}}},
          Post("Score", 8)},
         1,
         8,
         8,
         8,
         0},
    };
    for (const Case& c : cases) {
        const PlayStatistics stats = PlayStatistics::Summarise(c.events);
        EXPECT_EQ(stats.gamesPlayed, c.games) << c.label;
        EXPECT_EQ(stats.bestHeight, c.best) << c.label;
        EXPECT_DOUBLE_EQ(stats.averageHeight, c.height) << c.label;
        EXPECT_DOUBLE_EQ(stats.partsPerGame, c.parts) << c.label;
        EXPECT_DOUBLE_EQ(stats.secondsPerGame, c.seconds) << c.label;
    }
}

TEST(PlayStatistics, MissingOrDamagedFilesGiveWhatCanBeReadAndSaySo) {
    struct Case {
        const char* label;
        platform::AnalyticsFile::Contents contents;
        int games;
        const char* line;
    };
    // The two numbers in each row are the damaged lines and the unreadable files, and they
    // reappear in the expected message. The last row shows that damage does not discard the game
    // that could be read.
    const std::vector<Case> cases = {
        {"no file", {{}, false, 0, 0}, 0, "no analytics.jsonl in the data folder yet"},
        {"only damage", {{}, true, 7, 0}, 0, "7 line(s) of analytics.jsonl"},
        {"a file that cannot be read", {{}, true, 0, 1}, 0, "1 analytics file(s) cannot be read"},
        {"a game among damage", {Game(5, 60, 1), true, 2, 0}, 1, "2 line(s) of analytics.jsonl"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(PlayStatistics::FromFiles(c.contents).gamesPlayed, c.games) << c.label;
        EXPECT_TRUE(log.Contains(c.line)) << c.label;
    }
}

}  // namespace
