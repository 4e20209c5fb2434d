// Coins earned in games, spent in the shop through scripted taps and used in the next game, checked in the
// save files between launches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/GameProcess.h"
#include "app/StoredBalances.h"
#include "content/ContentPaths.h"
#include "content/ReturningPlayer.h"
#include "engine/core/Engine.h"
#include "engine/storage/DataFolder.h"
#include "game/economy/WalletData.h"
#include "game/economy/WalletLedger.h"
#include "game/services/DataSaveLoad.h"

namespace fs = std::filesystem;
using namespace app_test;

namespace {

void WriteScript(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

}  // namespace

// Three launches share one data folder: the first earns coins, the second spends them and the
// third uses what was bought. The balances are read from the files after each launch, so a change
// that stayed in memory would be noticed.
TEST(ShopAcrossLaunches, CoinsFromGamesBuySlowTimeThatTheNextGameUses) {
    TempDir dir;
    const std::string data = " --data-dir " + (dir / "data");

    const ProcessRun games = Crumbtower("--headless --autoplay --seed 2 --games 3" + data);
    ASSERT_EQ(games.exitCode, 0);
    ASSERT_EQ(games.lines.size(), 3u);
    const auto earned = StoredBalances(dir / "data");
    // The coins in a result line are the balance after that game, not what the game earned, so the
    // last of the three lines must match the file.
    ASSERT_EQ(earned.at("Coins"), games.lines.back()["coins"].get<int>());
    ASSERT_GE(earned.at("Coins"), 20) << "three games should pay for three slow time";

    // Title -> Shop -> "3 slow time" -> Yes, as a player taps them (pixels from the top left).
    content_test::ReturningPlayer(dir / "data", kFixedNow);
    // The frames leave time for the shop and then the popup to open. If the tap at frame 95 bought
    // again, the checks below would find 40 coins gone and 6 tokens added instead of 20 and 3.
    WriteScript(dir / "buy.txt",
                "20 tap 192 585   # Shop\n"
                "60 tap 398 596   # Buy under 3 slow time\n"
                "90 tap 180 540   # Yes\n"
                "95 tap 180 540   # a second tap on the closed popup buys nothing more\n");
    const ProcessRun bought = Crumbtower("--headless --script " + (dir / "buy.txt") + data);
    ASSERT_EQ(bought.exitCode, 0) << bought.errors;
    const auto afterShop = StoredBalances(dir / "data");
    EXPECT_EQ(afterShop.at("Coins"), earned.at("Coins") - 20);
    EXPECT_EQ(afterShop.at("SlowTimeToken"), earned.at("SlowTimeToken") + 3);
    EXPECT_EQ(afterShop.at("StickyToken"), earned.at("StickyToken"));

    // The next game spends tokens through the HUD buttons, and what is left is what the files hold.
    const ProcessRun next = Crumbtower("--headless --autoplay --bot-powerups --seed 3" + data);
    ASSERT_EQ(next.lines.size(), 1u);
    const int used = next.lines[0]["powerupsUsed"];
    EXPECT_GT(used, 0);
    const auto afterGame = StoredBalances(dir / "data");
    // The result line gives one total for all kinds of token, so the three balances are summed
    // before they are compared with it.
    const auto tokens = [](const std::map<std::string, int>& b) {
        return b.at("SlowTimeToken") + b.at("StickyToken") + b.at("ScoreMultiplierToken");
    };
    EXPECT_EQ(tokens(afterGame), tokens(afterShop) - used);
    // The sum alone would hold if the bot had used only other kinds; this requires that at least
    // one slow time token was spent.
    EXPECT_LT(afterGame.at("SlowTimeToken"), afterShop.at("SlowTimeToken")) << next.lines[0].dump();
    EXPECT_GE(afterGame.at("SlowTimeToken"), 0);
}

// The second run repeats the game without the modifier in its own new folder. It shows that a new
// player has tokens and this bot spends them, so the zero in the first run comes from the
// modifier.
TEST(ShopAcrossLaunches, WithPowerupsSwitchedOffTheBotCannotSpendAToken) {
    TempDir dir;
    const std::string data = " --data-dir " + (dir / "data");
    const ProcessRun run = Crumbtower("--headless --autoplay --bot-powerups --modifiers DisablePowerups --seed 8" + data);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0]["powerupsUsed"], 0);
    // Compared exactly as a double: a float 1.3 widened on output would read 1.2999999523 and
    // fail.
    EXPECT_EQ(run.lines[0]["multiplier"], 1.3);
    const ProcessRun allowed = Crumbtower("--headless --autoplay --bot-powerups --seed 8 --data-dir " + (dir / "other"));
    ASSERT_EQ(allowed.lines.size(), 1u);
    EXPECT_GT(allowed.lines[0]["powerupsUsed"].get<int>(), 0) << "the same game with powerups allowed uses some";
}
