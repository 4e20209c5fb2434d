// Whole games through the real executable, as scripts and CI run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameProcess.h"

namespace fs = std::filesystem;
using namespace app_test;

TEST(HeadlessGame, ABotGameEndsWithASaneResultLine) {
    TempDir dir;
    const ProcessRun run = Crumbtower("--headless --autoplay --seed 12 --skill 0.6 --data-dir " + (dir / "data"));
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 1u);
    const auto& g = run.lines[0];
    // Crumbtower parses with exceptions off, so a line that is not JSON arrives as a discarded
    // value instead of throwing.
    ASSERT_FALSE(g.is_discarded());
    // The keys are compared in order, so a renamed, added or moved field fails the test. A game
    // cut short would carry "capped" as well, which this list does not allow.
    const std::vector<std::string> keys = {"game", "seed", "score", "maxHeight", "parts", "misses", "gameSeconds",
                                           "frames", "coins", "multiplier", "powerupsUsed", "theme", "quests",
                                           "signedIn", "rank", "continued", "adsWatched"};
    std::vector<std::string> seen;
    for (auto it = g.begin(); it != g.end(); ++it) seen.push_back(it.key());
    EXPECT_EQ(seen, keys) << g.dump();
    EXPECT_EQ(g["game"], 1);
    EXPECT_EQ(g["seed"], 12);
    EXPECT_GT(g["parts"].get<int>(), 0);
    // Without modifiers the multiplier is 1, so the score is the height times 100: a height of
    // 12.5 gives 1250.
    EXPECT_NEAR(g["score"].get<double>(), g["maxHeight"].get<double>() * 100, 1e-3);
    EXPECT_GT(g["gameSeconds"].get<double>(), 3) << "the countdown only starts after its grace";
    // The game runs 60 frames to the second, so 600 frames must report about 10 seconds. The
    // tolerance of 0.05 is three frames.
    EXPECT_NEAR(g["gameSeconds"].get<double>(), g["frames"].get<double>() / 60, 0.05);
    EXPECT_GT(g["coins"].get<int>(), 0) << "a game pays coins for its height";
}

// The replay is given neither the seed nor the number of games, so both have to come from the
// recording for the two result lines to match.
TEST(HeadlessGame, ARecordedGameReplaysFrameForFrame) {
    TempDir dir;
    const ProcessRun recorded = Crumbtower("--headless --autoplay --seed 21 --games 2 --record " + (dir / "game.rec") +
                                    " --data-dir " + (dir / "a"));
    const ProcessRun replayed = Crumbtower("--headless --replay " + (dir / "game.rec") + " --data-dir " + (dir / "b"));
    ASSERT_EQ(recorded.exitCode, 0);
    ASSERT_EQ(replayed.exitCode, 0);
    ASSERT_EQ(recorded.lines.size(), 2u);
    // Whole lines can be compared, coins and quests included, because both runs start from a fresh
    // folder on the same fixed day.
    EXPECT_EQ(recorded.lines, replayed.lines);
}

namespace {
// A recorded bot game, the same game played without what only the recording had, and the replay of the
// recording in a fresh folder: the replay must follow the recording, not the plain run.
struct RecordedAndPlain {
    // In the order they are run; each holds a single result line when the helper's checks pass.
    ProcessRun recorded, plain, replayed;
};

// Both option strings must begin with a space, as they are appended directly to the command. The
// three runs use folders a, b and c, so no run sees another's saves. The checks here are EXPECTs
// because an ASSERT cannot be used in a function that returns a value; callers must test
// HasFailure before they index the lines.
RecordedAndPlain RecordPlayAndReplay(const TempDir& dir, const std::string& common, const std::string& recordedOnly) {
    RecordedAndPlain runs;
    runs.recorded = Crumbtower("--headless --autoplay" + common + recordedOnly + " --record " + (dir / "game.rec") +
                               " --data-dir " + (dir / "a"));
    runs.plain = Crumbtower("--headless --autoplay" + common + " --data-dir " + (dir / "b"));
    runs.replayed = Crumbtower("--headless --replay " + (dir / "game.rec") + " --data-dir " + (dir / "c"));
    EXPECT_EQ(runs.recorded.exitCode, 0);
    EXPECT_EQ(runs.replayed.exitCode, 0);
    EXPECT_EQ(runs.recorded.lines.size(), 1u);
    EXPECT_EQ(runs.plain.lines.size(), 1u);
    EXPECT_EQ(runs.replayed.lines.size(), 1u);
    return runs;
}
}  // namespace

TEST(HeadlessGame, AReplayPlaysUnderTheModifiersItWasRecordedWith) {
    TempDir dir;
    const RecordedAndPlain runs =
        RecordPlayAndReplay(dir, " --seed 8 --skill 0.7 --max-game-seconds 60", " --modifiers IncreaseMovementSpeed,Hardcore");
    ASSERT_FALSE(HasFailure());
    // If the modifiers left the game as it was, a replay that ignored them would pass too. This
    // check makes sure the comparison below can fail.
    ASSERT_NE(runs.plain.lines[0]["frames"], runs.recorded.lines[0]["frames"]) << "the modifiers must change this game";
    EXPECT_EQ(runs.replayed.lines, runs.recorded.lines);
}

// Only the recording names a date. The plain run and the replay have no --now, so Crumbtower gives
// them its fixed day in June, and the replay can match only by taking the date from the recording.
TEST(HeadlessGame, AReplayPlaysOnTheDayItWasRecordedWhateverTodayIs) {
    TempDir dir;
    // On Christmas Eve the gingerbread joins the parts; the plain game and the replay run on the fixtures' day.
    const RecordedAndPlain runs =
        RecordPlayAndReplay(dir, " --seed 8 --skill 1 --max-game-seconds 90", " --now 2026-12-24T12:00:00Z");
    ASSERT_FALSE(HasFailure());
    ASSERT_NE(runs.plain.lines[0]["maxHeight"], runs.recorded.lines[0]["maxHeight"]) << "the date must change this game";
    // Only fields that describe the game played are compared here, where the modifiers test
    // compares the whole line.
    for (const char* field : {"seed", "score", "maxHeight", "parts", "misses", "gameSeconds", "frames"}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(runs.replayed.lines[0][field], runs.recorded.lines[0][field]);
    }
}

TEST(HeadlessGame, CoinsCarryOverToTheNextLaunchAndAFreshFolderStartsAfresh) {
    TempDir dir;
    const std::string args = "--headless --autoplay --seed 4 --skill 0.5 --data-dir " + (dir / "data");
    const ProcessRun first = Crumbtower(args);
    const ProcessRun second = Crumbtower(args);
    ASSERT_EQ(first.lines.size(), 1u);
    ASSERT_EQ(second.lines.size(), 1u);
    // A capped game would leave nothing to carry over, and the comparisons below would say nothing
    // about saving.
    ASSERT_FALSE(first.lines[0].contains("capped")) << "only a game that ends pays coins";
    const int afterFirst = first.lines[0]["coins"], afterSecond = second.lines[0]["coins"];
    EXPECT_GT(afterSecond, afterFirst) << "the second game starts with the first one's coins";
    // This holds only if a fresh folder starts with no coins. With a starting balance s and
    // earnings e the lines read s + e and s + 2e, and the second is twice the first only when s is
    // 0.
    EXPECT_EQ(afterSecond, 2 * afterFirst) << "the same seed earns the same coins";

    // The same arguments are used once more, so the deleted folder is the only difference from the
    // second launch.
    fs::remove_all(dir / "data");
    const ProcessRun fresh = Crumbtower(args);
    ASSERT_EQ(fresh.lines.size(), 1u);
    EXPECT_EQ(fresh.lines[0]["coins"], afterFirst) << "a deleted data folder starts from the authored balance";
}

TEST(HeadlessGame, RefusesABrokenRecording) {
    TempDir dir;
    FILE* f = fopen((dir / "bad.rec").c_str(), "w");
    fputs("not a recording\n", f);
    fclose(f);
    // The file can be opened but its content is no recording, so the run must end with exit code 2
    // and print no result line.
    const ProcessRun run = Crumbtower("--headless --replay " + (dir / "bad.rec") + " --data-dir " + (dir / "data"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.lines.empty());
}

namespace {
// A result line without what belongs to the data folder rather than to the game: the game's number in
// its run, the wallet's balance and the current quests afterwards.
nlohmann::ordered_json GameOnly(nlohmann::ordered_json line) {
    // The line is taken by value, so these erasures leave the caller's copy whole. Erasing a key
    // that is not there does nothing.
    line.erase("game");
    line.erase("coins");
    line.erase("quests");
    return line;
}
}  // namespace

TEST(HeadlessGame, GameKOfARunPlaysAsARunStartedWithTheSeedItsLinePrints) {
    TempDir dir;
    const ProcessRun run =
        Crumbtower("--headless --autoplay --skill 1 --seed 60 --games 3 --data-dir " + (dir / "run"));
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 3u);
    // Starts at the second game, since the first was started directly from the seed on the command
    // line and would prove little.
    for (size_t k = 1; k < run.lines.size(); ++k) {
        const uint64_t seed = run.lines[k]["seed"];
        // Each lone run gets a folder of its own. It reports itself as game 1 and has not earned
        // the earlier games' coins, which is why GameOnly is applied to both sides.
        const ProcessRun alone = Crumbtower("--headless --autoplay --skill 1 --seed " + std::to_string(seed) +
                                            " --data-dir " + (dir / ("alone" + std::to_string(k))));
        ASSERT_EQ(alone.lines.size(), 1u);
        EXPECT_EQ(GameOnly(alone.lines[0]), GameOnly(run.lines[k])) << "game " << k + 1;
    }
}

TEST(HeadlessGame, AReplayPlaysTheSameGameWhateverTheDataFolderHolds) {
    TempDir dir;
    const ProcessRun recorded = Crumbtower("--headless --autoplay --skill 1 --seed 33 --record " +
                                           (dir / "game.rec") + " --data-dir " + (dir / "a"));
    // A folder that has seen a poor game: its stored best is low, so the replayed game passes the ribbon
    // and fires the confetti.
    const ProcessRun poor = Crumbtower("--headless --autoplay --skill 0 --seed 5 --data-dir " + (dir / "b"));
    // Uses folder b again on purpose, with the poor game's saves still in it, while the recording
    // was made in an empty folder.
    const ProcessRun replayed =
        Crumbtower("--headless --replay " + (dir / "game.rec") + " --data-dir " + (dir / "b"));
    ASSERT_EQ(recorded.lines.size(), 1u);
    ASSERT_EQ(poor.lines.size(), 1u);
    ASSERT_EQ(replayed.lines.size(), 1u);
    // Guards the setup: unless the stored best is below the recorded score, the replay would not
    // pass it and the test would lose its point.
    ASSERT_LT(poor.lines[0]["score"].get<double>(), recorded.lines[0]["score"].get<double>());
    EXPECT_EQ(GameOnly(replayed.lines[0]), GameOnly(recorded.lines[0]));
}

TEST(HeadlessGame, ModifiersMultiplyTheScoreInEveryLine) {
    struct Case {
        const char* modifiers;
        double multiplier;
    };
    for (const Case c : {Case{"", 1}, Case{"Flipcamera", 1.1}, Case{"IncreaseDroppingForce,IncreaseMovementSpeed", 1.9},
                         Case{"Flipcamera,Hardcore,DisablePowerups,IncreaseDroppingForce,IncreaseMovementSpeed,"
                              "IncreaseCameraShake",
                              2.9}}) {
        SCOPED_TRACE(c.modifiers);
        TempDir dir;
        // The first case leaves the option out altogether instead of passing an empty list.
        const std::string modifiers = *c.modifiers ? std::string(" --modifiers ") + c.modifiers : "";
        const ProcessRun run =
            Crumbtower("--headless --autoplay --seed 5 --games 2 --max-game-seconds 120" + modifiers + " --data-dir " + (dir / "data"));
        ASSERT_EQ(run.exitCode, 0);
        ASSERT_EQ(run.lines.size(), 2u);
        // Both games are checked, so the modifiers have to stay in force after the first one ends.
        for (const auto& g : run.lines) {
            EXPECT_EQ(g["multiplier"].get<double>(), c.multiplier) << g.dump();
            // The tolerance grows with the score: a score of 5000 may be off by 5, while scores
            // below 1 may be off by 0.001.
            EXPECT_NEAR(g["score"].get<double>(), g["maxHeight"].get<double>() * 100 * g["multiplier"].get<double>(),
                        1e-3 * std::max(1.0, g["score"].get<double>()))
                << g.dump();
            EXPECT_EQ(g["powerupsUsed"], 0) << "the bot leaves its tokens alone unless told";
        }
    }
}

TEST(HeadlessGame, AHardcoreGameEndsAtTheFirstPenalisedMiss) {
    TempDir dir;
    // A shaky bot misses soon; with hardcore on, that miss is the end.
    const ProcessRun run = Crumbtower("--headless --autoplay --skill 0.2 --seed 9 --games 3 --modifiers Hardcore --data-dir " +
                                      (dir / "data"));
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 3u);
    for (const auto& g : run.lines) {
        // Exactly one miss shows both that the bot did miss and that play stopped there. A capped
        // game is ruled out next, as it would have ended for another reason.
        EXPECT_EQ(g["misses"], 1) << g.dump();
        EXPECT_FALSE(g.contains("capped")) << g.dump();
    }
}

// A data folder whose player accepted the terms in an earlier launch, so a bot run starts the ads.
std::string FolderWithTermsAccepted(const TempDir& dir, const std::string& name, bool accepted) {
    const std::string folder = dir / name;
    // The folder has to exist first, because opening an output file does not create its
    // directories. Without acceptance it is left empty, like that of a new player.
    std::filesystem::create_directories(folder);
    if (accepted)
        std::ofstream(folder + "/prefs.json")
            << R"({"tos_accepted": {"type": "string", "value": "2026-06-01T10:00:00"}})";
    return folder;
}

// The bot watches a video on the end panel to continue, as the ad settings and the terms allow.
TEST(HeadlessGame, TheBotContinuesAGameOnceWhenAVideoIsWatchedToTheEnd) {
    struct Case {
        const char* ads;
        bool termsAccepted;
        bool continued;
        int watched;
    };
    TempDir dir;
    // The baseline has the same seed and accepted terms but neither --bot-continue nor --ads, so
    // differences in the cases below come from those options.
    const ProcessRun plain =
        Crumbtower("--headless --autoplay --seed 5 --data-dir " + FolderWithTermsAccepted(dir, "plain", true));
    ASSERT_EQ(plain.exitCode, 0);
    ASSERT_EQ(plain.lines.size(), 1u);
    EXPECT_EQ(plain.lines[0]["continued"], false);
    EXPECT_EQ(plain.lines[0]["adsWatched"], 0);
    // Numbers the folders, so coins and preferences from one case do not reach the next.
    int n = 0;
    // The first two cases watch one video and continue. The others each have one obstacle: the
    // terms not accepted, fill at 0, or fail at 1.
    for (const Case& c : {Case{"instant", true, true, 1}, Case{"length=2", true, true, 1},
                          Case{"instant", false, false, 0}, Case{"fill=0,seconds=1", true, false, 0},
                          Case{"fail=1,seconds=1", true, false, 0}}) {
        const std::string folder = FolderWithTermsAccepted(dir, std::to_string(++n), c.termsAccepted);
        const ProcessRun run = Crumbtower("--headless --autoplay --seed 5 --bot-continue --ads " +
                                          std::string(c.ads) + " --data-dir " + folder);
        SCOPED_TRACE(std::string(c.ads) + (c.termsAccepted ? "" : ", terms not accepted"));
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_EQ(run.lines.size(), 1u);
        const auto& g = run.lines[0];
        EXPECT_EQ(g["continued"], c.continued);
        EXPECT_EQ(g["adsWatched"], c.watched);
        if (c.continued) {
            // The continued game plays on with half the initial time: it lasts longer and pays twice.
            EXPECT_GT(g["gameSeconds"].get<double>(), plain.lines[0]["gameSeconds"].get<double>() + 15);
            EXPECT_GT(g["coins"].get<int>(), plain.lines[0]["coins"].get<int>());
        } else {
            // When no video is watched, the game must last exactly as many frames as the baseline,
            // so a failed attempt to continue leaves no trace in play.
            EXPECT_EQ(g["frames"], plain.lines[0]["frames"]) << "the game changed without a video";
        }
    }
}

TEST(HeadlessGame, AdSettingsOutOfRangeAreRefusedWithAClearLine) {
    const ProcessRun run = Crumbtower("--headless --autoplay --ads fill=1.5");
    // The value is refused before any game is played, so no result line appears, and the message
    // names the option, the setting, its value and the allowed range.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_NE(run.errors.find("--ads: fill is 1.5, outside 0 to 1"), std::string::npos) << run.errors;
}
