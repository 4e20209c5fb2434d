// Themes as a player meets them: bought and switched on in the shop, in force in the next game and after a
// restart; the seasonal scene in its own theme; the sky turning to space high up the tower.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/GameProcess.h"
#include "app/ScriptedRun.h"
#include "content/ContentPaths.h"
#include "content/ReturningPlayer.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/ScopedEnv.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/WalletLedger.h"
#include "game/presentation/GameBackground.h"
#include "game/presentation/ThemeManager.h"
#include "platform/sdl/RenderedPicture.h"

namespace fs = std::filesystem;
using namespace app_test;

namespace {
// Taps the middle of the named widget, as a finger would, and lets the game answer.
void TapNamed(ScriptedRun& run, engine::ScriptedInput& input, const std::string& name, int framesAfter = 30) {
    engine::GameObject* o = ScriptedRun::Named(name);
    ASSERT_NE(o, nullptr) << name;
    input.AddTap(engine::Time::frameCount() + 1, o->GetComponent<engine::RectTransform>()->rect().center());
    run.engine().RunFrames(framesAfter);
}

std::string CurrentThemeName() {
    const auto theme = ThemeManager::CurrentTheme();
    return theme ? theme->name : "(none)";
}
}  // namespace

TEST(ThemeScenes, AThemeBoughtAndSwitchedOnInTheShopIsTheNextGamesAndSurvivesARestart) {
    TempDir copy;
    {
        ScriptedRun run;
        content_test::ReturningPlayer(ScriptedRun::kNow);  // the title opens on its menu
        engine::ScriptedInput input;
        ASSERT_NO_FATAL_FAILURE(run.Start("TitleScene", ""));
        run.engine().SetInputSource(&input);
        run.engine().RunFrames(90);  // the menu slides into place
        const auto coins = run.content().wallet->Currency("Coins");
        coins->count = 400;
        coins->OnModify();
        ASSERT_NO_FATAL_FAILURE(TapNamed(run, input, "ShopButton", 60));
        ASSERT_NO_FATAL_FAILURE(TapNamed(run, input, "ShopTabThemes", 90));
        ASSERT_NO_FATAL_FAILURE(TapNamed(run, input, "ForestThemeEntryBuy"));
        ASSERT_NO_FATAL_FAILURE(TapNamed(run, input, "ShopConfirmationYes"));
        EXPECT_TRUE(run.content().wallet->OwnedItem("ForestTheme")->purchased);
        EXPECT_EQ(coins->count, 250);
        ASSERT_NO_FATAL_FAILURE(TapNamed(run, input, "ForestThemeEntryUse"));
        EXPECT_EQ(engine::PlayerPrefs::GetString("activeTheme"), "Forest");

        ASSERT_TRUE(run.engine().LoadSceneNow("StackingGame"));
        run.engine().RunFrames(2);
        EXPECT_EQ(CurrentThemeName(), "Forest");
        EXPECT_NE(ScriptedRun::Named("Mountains"), nullptr) << "the forest's own pieces are laid out";
        EXPECT_EQ(ScriptedRun::Named("Skyline"), nullptr) << "and not the city's";
        GameSetup::FlushSaves(run.engine(), 600);
        engine::PlayerPrefs::Save();
        fs::copy(run.dataFolder(), copy.path / "data", fs::copy_options::recursive);
    }
    // A new launch on the same data: the headless line says which theme the game was played in.
    const ProcessRun next =
        Crumbtower("--headless --autoplay --seed 4 --max-game-seconds 20 --data-dir " + (copy / "data"));
    ASSERT_EQ(next.exitCode, 0) << next.errors;
    ASSERT_EQ(next.lines.size(), 1u);
    EXPECT_EQ(next.lines[0]["theme"], "Forest") << next.lines[0].dump();
    // --theme plays another without touching the stored choice.
    const ProcessRun asked = Crumbtower(
        "--headless --autoplay --seed 4 --max-game-seconds 20 --theme Beach --data-dir " + (copy / "data"));
    ASSERT_EQ(asked.lines.size(), 1u);
    EXPECT_EQ(asked.lines[0]["theme"], "Beach");
    const ProcessRun again =
        Crumbtower("--headless --autoplay --seed 4 --max-game-seconds 20 --data-dir " + (copy / "data"));
    ASSERT_EQ(again.lines.size(), 1u);
    EXPECT_EQ(again.lines[0]["theme"], "Forest");
}

TEST(ThemeScenes, TheStoredChoiceDecidesTheStandardSceneButNotTheSeasonalOne) {
    struct Case {
        const char* stored;
        const char* standard;
    };
    for (const Case& c : {Case{"Beach", "Beach"}, Case{"Halloween", "Halloween"}, Case{"NoSuchTheme", "City"},
                          Case{"", "City"}}) {
        SCOPED_TRACE(c.stored);
        ScriptedRun run;
        engine::PlayerPrefs::SetString("activeTheme", c.stored);
        engine::LogCapture log;
        ASSERT_TRUE(run.engine().LoadSceneNow("StackingGame"));
        run.engine().RunFrames(2);
        EXPECT_EQ(CurrentThemeName(), c.standard);
        ASSERT_TRUE(run.engine().LoadSceneNow("HalloweenStackingGame"));
        run.engine().RunFrames(2);
        EXPECT_EQ(CurrentThemeName(), "Halloween");
        EXPECT_NE(ScriptedRun::Named("HauntedHill"), nullptr);
        ASSERT_TRUE(run.engine().LoadSceneNow("StackingGame"));
        EXPECT_EQ(CurrentThemeName(), c.standard) << "the stored choice again, not the seasonal theme";
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << log.Lines().front().text;
    }
}

TEST(ThemeScenes, AnUnknownThemeOnTheCommandLineIsRefusedWithTheThemesThereAre) {
    TempDir dir;
    const ProcessRun run = Crumbtower("--headless --autoplay --theme Moon --data-dir " + (dir / "data"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_NE(run.errors.find("--theme: there is no theme named 'Moon'"), std::string::npos) << run.errors;
    for (const char* name : {"City", "Beach", "Forest", "NightCity", "Space", "Halloween"})
        EXPECT_NE(run.errors.find(name), std::string::npos) << name;
}

// A scripted game climbs past the height where the sky turns to space. The content is a copy whose space
// height is a little above where the camera starts, so a few parts that land take the camera past it.
TEST(ThemeScenes, AScriptedClimbPastTheSpaceHeightShowsTheSpaceSkyInTheSeries) {
    TempDir dir;
    fs::create_directories(dir.path / "content");
    fs::copy(ContentDataDir(), dir.path / "content" / "data", fs::copy_options::recursive);
    fs::copy(ContentArtDir(), dir.path / "content" / "art", fs::copy_options::recursive);
    std::ofstream(dir.path / "content" / "data" / "background.json")
        << R"({"verticalSpacing": 6.303, "safezone": 0, "spaceHeight": 2.7, "midGameSpaceTheme": "Space"})";
    engine::test::ScopedEnv content("CRUMBTOWER_CONTENT_DIR", (dir.path / "content" / "data").string());

    std::string script = "# drop a part every second and a half, in the middle of the screen\n";
    for (int frame = 240; frame <= 2700; frame += 90) script += std::to_string(frame) + " tap 270 600\n";
    std::ofstream(dir.path / "climb.txt") << script;
    fs::create_directories(dir.path / "shots");
    const ProcessRun run =
        Crumbtower("--seed 3 --scene StackingGame --script " + (dir / "climb.txt") + " --screenshot " +
                   (dir / "shots") + "/frame-%d.png --every 150 --frames 3000 --data-dir " + (dir / "data"));
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    // How much of the upper screen is the day sky, and how much the deep blue of space.
    auto skyShares = [&](int frame) {
        const platform::test::RenderedPicture picture(
            (dir.path / "shots" / ("frame-" + std::to_string(frame) + ".png")).string());
        EXPECT_TRUE(picture.loaded()) << frame;
        int day = 0, space = 0, seen = 0;
        for (int y = 560; y < 720; y += 4)  // counted from the bottom: the upper middle of the screen
            for (int x = 0; x < picture.width(); x += 4) {
                const engine::Color c = picture.At({static_cast<float>(x), static_cast<float>(y)});
                ++seen;
                if (c.b > 0.85f && c.g > 0.65f && c.g < 0.9f && c.r > 0.45f && c.r < 0.7f)
                    ++day;  // not white clouds
                if (c.b < 0.5f && c.r < 0.2f && c.g < 0.22f) ++space;
            }
        return std::pair{day * 100 / std::max(seen, 1), space * 100 / std::max(seen, 1)};
    };
    // The first picture has the day sky; some later one shows space, and from then on the day sky never
    // comes back (the switch lasts the scene, even when the end of the game carries the camera down).
    const auto start = skyShares(150);
    EXPECT_GT(start.first, 40) << "a day sky at the start";
    EXPECT_LT(start.second, 5);
    int firstSpace = 0;
    for (int frame = 300; frame <= 3000; frame += 150) {
        SCOPED_TRACE(frame);
        const auto shares = skyShares(frame);
        if (!firstSpace && shares.second > 40) firstSpace = frame;
        if (firstSpace) {
            EXPECT_LT(shares.first, 5);
        }
    }
    EXPECT_GT(firstSpace, 0) << "space once the camera has climbed past the space height";
}
