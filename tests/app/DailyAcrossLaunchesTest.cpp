// The daily login run across launches of the real executable on set days: the streak in the preference
// store, the rewards it reports and the balances in the save files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameProcess.h"
#include "app/StoredBalances.h"
#include "content/ReturningPlayer.h"
#include "game/economy/DailyLoginRewardManager.h"

using namespace app_test;

namespace {
// Every call uses the same "data" folder under dir, so one launch finds what the launch before it
// saved. Passing --now also keeps Crumbtower from adding its own fixed clock. The arguments go to
// the shell unquoted, so now must not contain spaces.
ProcessRun ClaimOn(const TempDir& dir, const std::string& now) {
    return Crumbtower("--headless --claim-daily --now " + now + " --data-dir " + (dir / "data"));
}
}  // namespace

TEST(DailyAcrossLaunches, Day1Day2AndDay4BookTheStreakPayTheDaysAndStartAgainAfterTheMissedDay) {
    TempDir dir;
    // Read before the first launch, when TempDir has made only the parent folder. The coins and
    // slowTime columns below are running totals against this snapshot, not the pay of a single
    // launch.
    const auto before = StoredBalances(dir / "data");
    struct Launch {
        const char* now;
        const char* daily;
        int day;  // 0: nothing offered
        int streak;
        int coins, slowTime;  // added since the first launch
        bool missedDayLine;
    };
    // Day 1 pays 20 coins, day 2 one slow time; day 4 follows a missed day 3, so it is day 1 of a new run.
    for (const Launch& l : {Launch{"2026-06-15T09:00:00Z", "offered", 1, 1, 20, 0, false},
                            Launch{"2026-06-15T21:30:00Z", "notToday", 0, 1, 20, 0, false},
                            Launch{"2026-06-16T08:00:00Z", "offered", 2, 2, 20, 1, false},
                            Launch{"2026-06-18T12:00:00Z", "offered", 1, 1, 40, 1, true}}) {
        SCOPED_TRACE(l.now);
        const ProcessRun run = ClaimOn(dir, l.now);
        // These checks have to stop the test, because the code below indexes the first result
        // line. The run's stderr is printed to explain a failed launch.
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_EQ(run.lines.size(), 1u);
        const auto& line = run.lines[0];
        EXPECT_EQ(line["daily"], l.daily);
        EXPECT_EQ(line["currentLoginStreak"], l.streak);
        // The whole stored entry is compared, so the type must be right as well as the number.
        // Ordered JSON also compares the order of keys: type comes before value.
        EXPECT_EQ(StoredPreference(dir / "data", DailyLoginRewardManager::currentLoginStreakKey),
                  nlohmann::ordered_json({{"type", "int"}, {"value", l.streak}}));
        // The second launch falls on the day already claimed, so it must list nothing as paid,
        // while its streak stays at 1. An offered day must be claimed and list exactly one
        // payment.
        if (l.day > 0) {
            EXPECT_EQ(line["day"], l.day);
            EXPECT_EQ(line["claimed"], true);
            ASSERT_EQ(line["paid"].size(), 1u);
        } else {
            EXPECT_TRUE(line["paid"].empty());
        }
        // Read again after every launch, because the process writes its files before it exits.
        // Coins go 20, 20, 20, 40 over the four rows: day 2 adds none, and the new day 1 adds
        // another 20. Slow time goes 0, 0, 1, 1.
        const auto stored = StoredBalances(dir / "data");
        EXPECT_EQ(stored.at("Coins"), before.at("Coins") + l.coins);
        EXPECT_EQ(stored.at("SlowTimeToken"), before.at("SlowTimeToken") + l.slowTime);
        EXPECT_EQ(stored.at("StickyToken"), before.at("StickyToken"));
        EXPECT_EQ(line["balances"]["Coins"], stored.at("Coins")) << "the line reports what the files hold";
        // Compared as a bool, so the message must appear on the launch after the missed day and
        // must be absent from the other three.
        EXPECT_EQ(run.errors.find("more than a day ago; the run starts again at day 1") != std::string::npos,
                  l.missedDayLine)
            << run.errors;
    }
}

TEST(DailyAcrossLaunches, AVideoWatchedToItsEndThenTwoTapsOnTheDayPayTheDayTwiceInTheFiles) {
    TempDir dir;
    ASSERT_EQ(ClaimOn(dir, "2026-06-15T09:00:00Z").exitCode, 0);  // day 1: 20 coins
    // Taken after day 1 has been paid, so the differences checked below come from the second day
    // alone.
    const auto before = StoredBalances(dir / "data");
    content_test::ReturningPlayer(dir / "data", "2026-06-15T09:00:00Z");  // terms accepted, day 1 booked
    // The next day, as a player taps (pixels from the top left): the video button, then day 2 twice once
    // the five-second video has played.
    std::ofstream(dir / "taps.txt") << "200 tap 270 774   # Watch a video: double it\n"
                                       "650 tap 215 371   # Day 2\n"
                                       "660 tap 215 371   # Day 2 again pays nothing\n";
    // The temporary stream that wrote taps.txt is destroyed at the end of its statement, which
    // flushes and closes the file before the game reads it.
    const ProcessRun run = Crumbtower("--headless --script " + (dir / "taps.txt") + " --scene TitleScene" +
                                      " --ads seconds=1,length=5 --now 2026-06-16T09:00:00Z --data-dir " + (dir / "data"));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto after = StoredBalances(dir / "data");
    // Day 2 pays one slow time, so the video makes it 2. The second tap must add nothing, or the
    // difference would go above 2.
    EXPECT_EQ(after.at("SlowTimeToken"), before.at("SlowTimeToken") + 2) << "day 2's slow time, doubled";
    EXPECT_EQ(after.at("Coins"), before.at("Coins"));
    // Two paying amounts still count as one day: the streak goes from 1 to 2, not to 3.
    EXPECT_EQ(StoredPreference(dir / "data", DailyLoginRewardManager::currentLoginStreakKey)["value"], 2);
}

TEST(DailyAcrossLaunches, TheBookedMomentReadsBackAsTheMomentOfTheLaunch) {
    TempDir dir;
    ASSERT_EQ(ClaimOn(dir, "2026-06-15T09:00:00Z").exitCode, 0);
    const auto entry = StoredPreference(dir / "data", DailyLoginRewardManager::lastDayOfBonusKey);
    // The entry must be an object holding a string before its value is converted below, since
    // converting another JSON type to std::string throws.
    ASSERT_TRUE(entry.is_object());
    ASSERT_EQ(entry["type"], "string");
    const std::string stored = entry["value"];
    const auto moment = engine::DateTime::Parse(stored);
    ASSERT_TRUE(moment) << stored;
    const auto launch = engine::DateTime::Parse("2026-06-15T09:00:00Z");
    // The stored moment may be a little later than the launch time but not earlier, so this is not
    // a test for equality.
    EXPECT_GE(*moment, *launch) << stored;
    // Both sides are compared as UTC days. Converting first keeps a stored local time or offset
    // from moving the date across midnight.
    EXPECT_EQ(moment->ToUniversalTime().Date(), launch->Date()) << stored;
    EXPECT_EQ(moment->ToUniversalTime().Kind(), engine::DateTimeKind::Utc);
}

// The first case leaves out --headless, the second adds --autoplay to a correct call. Both must
// end with exit code 2 and name the option on stderr.
TEST(DailyAcrossLaunches, ClaimDailyIsAHeadlessRunOfItsOwn) {
    for (const char* args : {"--claim-daily", "--headless --claim-daily --autoplay"}) {
        SCOPED_TRACE(args);
        TempDir dir;
        const ProcessRun run = Crumbtower(std::string(args) + " --data-dir " + (dir / "data"));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.errors.find("--claim-daily"), std::string::npos) << run.errors;
    }
}
