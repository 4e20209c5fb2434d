// The statistics screen as players see it, over analytics files in a test data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/StatisticsScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/ui/TextLabel.h"
#include "game/menus/StubScenes.h"
#include "game/services/AnalyticsManager.h"
#include "platform/analytics/AnalyticsFile.h"

namespace {

using platform::AnalyticsFile;

// A missing object or label comes back as a marker text with its name, so a comparison fails and
// shows which label is absent instead of reading through a null pointer.
std::string Text(const std::string& name) {
    engine::GameObject* o = engine::GameObject::Find(name);
    auto* label = o ? o->GetComponent<engine::TextLabel>() : nullptr;
    return label ? label->text : "<no label " + name + ">";
}

// One finished game is three post_score events, told apart by their character value, so the screen
// has to gather three events to count one game.
void PostGameEnd(AnalyticsFile& file, int64_t parts, int64_t seconds, int64_t misses) {
    for (const auto& [character, score] :
         {std::pair<std::string, int64_t>{"Score", parts}, {"Time", seconds}, {"Misses", misses}})
        file.LogEvent({"post_score", {{"character", character}, {"score", score}}});
}

// The analytics files must be written before this runs, as the scene is loaded and read within one
// call. Text returns strings by value, so the result outlives the local engine.
std::vector<std::string> Shown() {
    engine::Engine engine;
    menus_test::RegisterStubScenes();
    RegisterStatisticsScene();
    EXPECT_TRUE(engine.LoadSceneNow("Statistics"));
    engine.Frame();
    return {Text("GamesPlayed"),  Text("BestHeight"),  Text("AverageHeight"),
            Text("PartsPerGame"), Text("TimePerGame"), Text("StatisticsNote")};
}

TEST(StatisticsScreen, ShowsThePlayersGamesFromTheirAnalyticsFiles) {
    engine::test::TempDataFolder data;
    AnalyticsFile file(450);  // small, so the first games are in the rotated file
    PostGameEnd(file, 40, 125, 10);
    PostGameEnd(file, 61, 130, 3);
    // An event that is not a score must leave the figures alone: the count below stays at 3.
    file.LogEvent({"select_content", {{"content_type", std::string("shop_entered")}}});
    PostGameEnd(file, 20, 60, 8);
    // Without a rotated file the figures below would not show that both files are read.
    ASSERT_TRUE(std::filesystem::exists(AnalyticsFile::RotatedPath()));
    // Heights average (40 + 61 + 20) / 3 = 40.3. Parts per game adds the misses: (121 + 21) / 3 =
    // 47.3. Time is 315 / 3 = 105 seconds, shown as 1:45.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"3", "61 parts", "40.3 parts", "47.3", "1:45",
                                                 "Kept on this machine only"}));
}

TEST(StatisticsScreen, WithStatisticsSwitchedOffItShowsWhatWasKeptAndSaysTheyAreOff) {
    engine::test::TempDataFolder data;
    AnalyticsFile file;
    PostGameEnd(file, 30, 90, 6);
    AnalyticsManager::SetKeepPlayStatistics(false);
    const std::vector<std::string> shown = Shown();
    // The setting is static and not part of the engine made in Shown, so it is switched back
    // before the results are compared.
    AnalyticsManager::SetKeepPlayStatistics(true);
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "30 parts", "30.0 parts", "36.0", "1:30",
                                               "Play statistics are off in Settings"}));
}

TEST(StatisticsScreen, NoFileOrADamagedOneShowsNoGamesAndNothingBreaks) {
    const std::vector<std::string> empty = {"0", "-", "-", "-", "-", "No games yet: play one and come back!"};
    {
        engine::test::TempDataFolder data;
        engine::LogCapture log;
        EXPECT_EQ(Shown(), empty);
        EXPECT_TRUE(log.Contains("no analytics.jsonl in the data folder yet"));
    }
    {
        engine::test::TempDataFolder data;
        { std::ofstream(AnalyticsFile::Path(), std::ios::binary) << "\x01\x02 not events\n{\"event\":"; }
        engine::LogCapture log;
        EXPECT_EQ(Shown(), empty);
        // The text has one line break, so it makes two unreadable lines: the control bytes, and an
        // object cut off before its value.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "2 line(s) of analytics.jsonl"));
        EXPECT_TRUE(std::filesystem::exists(AnalyticsFile::Path())) << "the player's file is kept as it is";
    }
}

}  // namespace
