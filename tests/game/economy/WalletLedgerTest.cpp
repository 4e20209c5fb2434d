/*
 * Runs a real engine with a WalletLedger and checks how balances and owned items travel between
 * the live assets, the local save file and a scripted cloud. Each test builds a Launch, whose
 * first frame has the ledger read its records; later changes are gathered and written in a
 * following frame. Changes made before a read has answered are laid over the stored value instead
 * of replacing it. The static saveOnChange switch and the static cloud client outlive a test, so
 * the fixtures put them back. The local tests inspect the files through the StoredBalances
 * helpers, while the cloud tests look into the scripted client's own data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "WalletTesting.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/TempDataFolder.h"
#include "game/economy/PurchaseSaveUpdater.h"
#include "game/economy/WalletLedger.h"
#include "game/services/DataSaveLoad.h"
#include "game/services/SaveTesting.h"
#include "game/stacking/CollapseProcessor.h"
#include "platform/gamesservices/ScriptedSavedGamesClient.h"

namespace {

using Velmora::DataSaveLoad;
using wallet_test::Launch;
using wallet_test::StoredBalances;
using wallet_test::StoredCount;
using wallet_test::StoredPurchases;

// Gives each test its own data folder and log capture. The saveOnChange flag is static, so it is
// set to true on both sides of a test; otherwise a test that turns it off would silence the writes
// of the next one.
class WalletLedgerTest : public ::testing::Test {
protected:
    WalletLedgerTest() { WalletLedger::saveOnChange = true; }
    ~WalletLedgerTest() override { WalletLedger::saveOnChange = true; }

    engine::test::TempDataFolder folder;
    engine::LogCapture log;
};

TEST_F(WalletLedgerTest, ChangesWithinAFrameCostOneWriteInTheNextFrame) {
    Launch game;
    // The first frame lets the ledger read its records, so the changes below count as ordinary
    // ones and not as changes waiting for a read.
    game.engine.Frame();
    game.coins->AddCurrency(3);
    game.coins->Consume(3);
    game.tokens->AddCurrency(2);
    EXPECT_FALSE(StoredBalances()) << "nothing is written inside the frame of the change";
    game.engine.RunFrames(3);
    EXPECT_EQ(log.Count("Saving Currencies: 2"), 1);
    EXPECT_EQ(StoredCount("coins"), 10) << "raised and lowered back, still written";
    EXPECT_EQ(StoredCount("powerup_sticky"), 3);
}

// Balances are stored whether or not they changed: coins goes from 10 to 11, and the untouched
// powerup_sticky is written too. Of the two items, theme_beach is not owned and is therefore
// absent from the purchases record.
TEST_F(WalletLedgerTest, TheRecordsHoldEveryBalanceInListOrderAndOnlyOwnedItems) {
    Launch game;
    game.engine.Frame();
    game.pack->PurchaseTrue();
    game.coins->AddCurrency(1);
    game.engine.Frame();
    const std::optional<SavedCurrencies> balances = StoredBalances();
    ASSERT_TRUE(balances);
    ASSERT_EQ(balances->currencies.size(), 2u);
    EXPECT_EQ(balances->currencies[0].name, "coins");
    EXPECT_EQ(balances->currencies[0].data, 11);
    EXPECT_EQ(balances->currencies[1].name, "powerup_sticky");
    EXPECT_EQ(StoredPurchases(), std::vector<std::string>{"pack_dessert"});
}

TEST_F(WalletLedgerTest, TheNextLaunchStartsFromTheStoredValues) {
    {
        Launch first;
        first.engine.Frame();
        first.coins->AddCurrency(25);
        first.theme->PurchaseTrue();
        // The write comes a frame after the change, so this frame must run before the scope
        // closes; without it the second launch would find no stored 35 (10 + 25).
        first.engine.Frame();
    }
    Launch second;
    // Drops the save lines of the first launch, which would otherwise fail the check below that no
    // balances are saved.
    log.Clear();
    int coinChanges = 0;
    second.coins->OnChange.Add([&](PurchaseObject*) { ++coinChanges; });
    second.engine.Frame();
    EXPECT_EQ(second.coins->count, 35);
    EXPECT_EQ(second.tokens->count, 1);
    EXPECT_TRUE(second.theme->purchased);
    EXPECT_FALSE(second.pack->purchased);
    EXPECT_EQ(coinChanges, 1) << "a loaded balance is told once, so its displays show it";
    EXPECT_FALSE(second.ledger->BalancesModified());
    EXPECT_TRUE(log.Contains("Loaded currency: coins / 35"));
    // The owned item came back through PurchaseTrue, so its record is written again; the balances are not.
    second.engine.Frame();
    EXPECT_FALSE(log.Contains("Saving Currencies"));
    EXPECT_TRUE(log.Contains("Saved Local File: purchase_data.sav"));
}

TEST_F(WalletLedgerTest, ALoadSkipsUnknownEntriesAndLeavesBalancesItDoesNotName) {
    Launch game;
    game.engine.Frame();
    // Each entry is logged before it matters whether an asset has that name, so gems shows up in
    // the log although no balance takes it. The tokens keep their 1 because the record does not
    // mention them.
    game.ledger->LoadCurrencies(SavedCurrencies({{"gems", 99}, {"coins", 4}}));
    EXPECT_TRUE(log.Contains("Loaded currency: gems / 99"));
    EXPECT_EQ(game.coins->count, 4);
    EXPECT_EQ(game.tokens->count, 1);
    game.ledger->LoadOTPurchases(SavedOTPurchases(std::vector<std::string>{"theme_unknown", "pack_dessert"}));
    EXPECT_TRUE(game.pack->purchased);
    EXPECT_FALSE(game.theme->purchased);
    game.ledger->LoadOTPurchases(SavedOTPurchases(std::vector<std::string>{}));
    EXPECT_TRUE(game.pack->purchased) << "a load never clears an owned flag";
}

TEST_F(WalletLedgerTest, TwoBalancesSharingAnIdentifierAreBothWrittenAndTheFirstTakesEveryEntry) {
    Launch game;
    auto twin = wallet_test::Currency("coins", 50);
    game.ledger->currencyPurchaseObjects.push_back(twin);
    game.engine.Frame();
    // Both entries go to the first asset named coins, which takes 7 and then 8, while the twin
    // stays at 50.
    game.ledger->LoadCurrencies(SavedCurrencies({{"coins", 7}, {"coins", 8}}));
    EXPECT_EQ(game.coins->count, 8);
    EXPECT_EQ(twin->count, 50);
    // Adding zero leaves the count at 8 but still marks the balances as changed. The frame after
    // it then writes three entries: coins, powerup_sticky and the twin.
    game.coins->AddCurrency(0);
    game.engine.Frame();
    const std::optional<SavedCurrencies> stored = StoredBalances();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->currencies.size(), 3u);
}

TEST_F(WalletLedgerTest, BuyingAnItemAlreadyOwnedCausesNoWrite) {
    Launch game;
    // Setting the field directly bypasses PurchaseTrue, so the item is owned before the ledger can
    // hear of any purchase. The later PurchaseTrue then finds nothing to change.
    game.theme->purchased = true;
    game.engine.Frame();
    game.theme->PurchaseTrue();
    game.engine.RunFrames(2);
    EXPECT_FALSE(StoredPurchases());
}

TEST_F(WalletLedgerTest, WithSavingOffOnlyTheGameEndSaveWritesTheBalances) {
    Launch game;
    engine::Scene& scene = game.engine.activeScene();
    // The updater is added between BeginBuild and EndBuild so that updateValue is already false
    // when the component wakes and passes it on to the static flag.
    scene.BeginBuild();
    scene.CreateObject("SavingOff")->AddComponent<PurchaseSaveUpdater>()->updateValue = false;
    scene.EndBuild();
    ASSERT_FALSE(WalletLedger::saveOnChange);
    game.engine.Frame();
    game.coins->AddCurrency(5);
    game.pack->PurchaseTrue();
    game.engine.RunFrames(3);
    EXPECT_FALSE(StoredBalances());
    // The balances are written during this call, with no frame needed: 10 + 5 = 15 is in the file
    // at once.
    CollapseProcessor::OnSaveRequested.Invoke();
    EXPECT_EQ(StoredCount("coins"), 15);
    EXPECT_FALSE(StoredPurchases()) << "the game-end save is for the balances only";
}

// The stored balances survive changes made before the first read has answered.
TEST_F(WalletLedgerTest, ChangesBeforeTheFirstLocalReadAreAddedToTheStoredBalance) {
    {
        Launch first;
        first.engine.Frame();
        first.coins->AddCurrency(90);  // 100 stored
        first.engine.Frame();
    }
    Launch second;
    // The count goes from 10 to 15 here, but what must survive is the difference of 5. Once the
    // stored 100 is read, the result is 105, neither the plain 15 nor the plain 100.
    second.coins->AddCurrency(5);  // a reward claimed before the ledger's first frame
    second.engine.RunFrames(2);
    EXPECT_EQ(second.coins->count, 105);
    EXPECT_EQ(StoredCount("coins"), 105);
}

// The first launch stores 10 + (max - 12) = max - 2. Laying the early 5 over that would pass the
// int32_t range by 3, so the sum is held at the maximum instead of wrapping to a negative balance.
TEST_F(WalletLedgerTest, AChangeLaidOverANearlyFullStoredBalanceStopsAtTheTop) {
    {
        Launch first;
        first.engine.Frame();
        first.coins->AddCurrency(std::numeric_limits<int32_t>::max() - 12);  // 2 below the top stored
        first.engine.Frame();
    }
    Launch second;
    second.coins->AddCurrency(5);  // made before the ledger has read the stored balance
    second.engine.RunFrames(2);
    EXPECT_EQ(second.coins->count, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(StoredCount("coins"), std::numeric_limits<int32_t>::max());
}

TEST_F(WalletLedgerTest, ASecondLedgerRemovesItselfAndTheFirstIsKeptAcrossScenes) {
    Launch game;
    game.engine.Frame();
    // The second ledger lists the same assets as the first. Were it to stay alive, one coin change
    // would be saved twice, which the log count at the end would show.
    game.AddLedger();
    game.engine.RunFrames(2);
    EXPECT_EQ(WalletLedger::Instance(), game.ledger);
    EXPECT_EQ(game.ledger->gameObject()->scene(), &game.engine.keptScene());
    // The active scene is empty for two reasons: the first ledger's object has moved to the kept
    // scene, and the second one's is gone.
    EXPECT_EQ(game.engine.activeScene().ObjectCount(), 0u) << "the second ledger's object was destroyed";
    game.coins->AddCurrency(1);
    game.engine.Frame();
    EXPECT_EQ(log.Count("Saving Currencies"), 1) << "only the live ledger writes";
}

// Deleting touches the files and leaves the live assets alone, so coins stays at 11 and the theme
// stays owned for the rest of the run.
TEST_F(WalletLedgerTest, DeleteDataRemovesBothRecordsAndKeepsTheValues) {
    Launch game;
    game.engine.Frame();
    game.coins->AddCurrency(1);
    game.theme->PurchaseTrue();
    game.engine.Frame();
    game.ledger->DeleteData();
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "saved_currency.sav"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "purchase_data.sav"));
    EXPECT_EQ(game.coins->count, 11);
    EXPECT_TRUE(game.theme->purchased);
}

// Adds a signed-in player and a scripted cloud to the local fixture. DataSaveLoad holds a plain
// pointer to the cloud member: it is set in the constructor body, once the member exists, and
// cleared in the destructor body, before the member is destroyed.
class WalletLedgerCloudTest : public WalletLedgerTest {
protected:
    WalletLedgerCloudTest() { DataSaveLoad::SetSavedGamesClient(&cloud); }
    ~WalletLedgerCloudTest() override { DataSaveLoad::SetSavedGamesClient(nullptr); }

    // Puts a balances record into the cloud in the wrapper that the save code reads, with the
    // record itself under "data". Coins must stay the first entry, since CloudCoins reads by
    // position.
    void StoreInCloud(int coins) {
        engine::Json wrapper;
        wrapper["lastSaved"] = 1;
        wrapper["saveNumber"] = 1;
        wrapper["data"] = SavedCurrencies({{"coins", coins}, {"powerup_sticky", 6}});
        cloud.games["saved_currency.sav"].data = wrapper.dump();
    }
    // Reads the coins balance back out of the wrapper, or gives -1 when the stored text does not
    // parse.
    int CloudCoins() {
        const auto wrapper = engine::ParseJson(cloud.games["saved_currency.sav"].data);
        return wrapper ? (*wrapper)["data"]["currencies"][0]["data"].get<int>() : -1;
    }

    platform::test::ScriptedSavedGamesClient cloud;
    Velmora::test::SignedIn signedIn;
};

TEST_F(WalletLedgerCloudTest, ChangesWhileTheFirstCloudReadIsInFlightSurviveIt) {
    StoreInCloud(100);
    Launch game;
    game.engine.Frame();  // the ledger asks for its records; the answers take frames
    ASSERT_TRUE(DataSaveLoad::IsLoading());
    game.coins->AddCurrency(5);
    game.engine.Frame();
    EXPECT_FALSE(log.Contains("Saving Currencies")) << "no write may pass the read in flight";
    // The first Settle lets the read answer, the frame then gives the ledger its chance to save,
    // and the second Settle carries that write to the cloud. The result is 100 + 5 = 105, and
    // tokens takes the cloud's 6 in place of its starting 1.
    Velmora::test::Settle(game.engine);
    game.engine.Frame();
    Velmora::test::Settle(game.engine);
    EXPECT_EQ(game.coins->count, 105);
    EXPECT_EQ(game.tokens->count, 6);
    EXPECT_EQ(CloudCoins(), 105);
}

TEST_F(WalletLedgerCloudTest, AGameEndSaveAskedForDuringTheFirstReadFollowsItsAnswer) {
    StoreInCloud(40);
    // With saving on change off, the write can come from nothing but the game-end request. That
    // request is made during the read and has to wait for it, so the cloud ends at 40 + 2 = 42 and
    // not at 12.
    WalletLedger::saveOnChange = false;
    Launch game;
    game.engine.Frame();
    game.coins->AddCurrency(2);
    CollapseProcessor::OnSaveRequested.Invoke();
    Velmora::test::Settle(game.engine);
    game.engine.Frame();
    Velmora::test::Settle(game.engine);
    EXPECT_EQ(CloudCoins(), 42);
    EXPECT_FALSE(game.ledger->BalancesModified());
}

// A first read the cloud could not answer tells nothing about the stored record: nothing is written over it
// until a later read has brought it in, and the change made meanwhile lands on top of it.
TEST_F(WalletLedgerCloudTest, AFailedFirstCloudReadKeepsTheRecordShutUntilARetryReadsIt) {
    using platform::SavedGameRequestStatus;
    const int secondsToAnswer = static_cast<int>(DataSaveLoad::kCloudTimeoutSeconds);
    struct Case {
        const char* what;
        std::function<void(platform::test::ScriptedSavedGamesClient&)> breakFirstRead;
    };
    // Three ways for the first read to fail: the open answers with an error, the open works but
    // the read answers with an error, or the open's report does not arrive and the wait has to
    // time out.
    const std::vector<Case> cases = {
        {"open fails", [](auto& c) { c.openStatuses.push_back(SavedGameRequestStatus::TimeoutError); }},
        {"read fails", [](auto& c) { c.readStatuses.push_back(SavedGameRequestStatus::InternalError); }},
        {"open report lost", [](auto& c) { c.lost.insert("open"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreInCloud(50);
        c.breakFirstRead(cloud);
        // The cases share one capture, so the save line of the case before must go or the "Saving
        // Currencies" check below would fail.
        log.Clear();
        Launch game;
        game.engine.Frame();
        game.coins->AddCurrency(5);
        // Frames are counted at 60 to the second. The limit is one second past the cloud timeout,
        // enough for the lost report to time out without letting a stuck read hang the test.
        for (int i = 0; i < 60 * (secondsToAnswer + 1) && DataSaveLoad::IsLoading(); ++i) game.engine.Frame();
        ASSERT_FALSE(DataSaveLoad::IsLoading()) << "the first read has not ended";
        // Stops about half a second short of the retry, to show that the record stays untouched
        // for the whole wait. The 60 frames further down then step across that moment.
        game.engine.RunFrames(60 * static_cast<int>(WalletLedger::kReadRetrySeconds) - 30);
        EXPECT_EQ(CloudCoins(), 50) << "written over a record that was never read";
        EXPECT_FALSE(log.Contains("Saving Currencies"));

        game.engine.RunFrames(60);  // the retry is asked and answered
        Velmora::test::Settle(game.engine);
        game.engine.Frame();
        Velmora::test::Settle(game.engine);
        EXPECT_EQ(game.coins->count, 55);
        EXPECT_EQ(CloudCoins(), 55);
        // Hands over the open report held back in the third case. By now the retry has read 50 and
        // saved 55, and the late answer must not disturb either.
        cloud.DeliverLost();
        game.engine.RunFrames(3);
        EXPECT_EQ(CloudCoins(), 55);
    }
}

// The coins asset belongs to the Launch and outlives the ledger, so it can show whether the late
// answer was applied: it stays at 10 instead of taking the cloud's 100.
TEST_F(WalletLedgerCloudTest, ALedgerGoneBeforeItsReadAnswersIsLeftAlone) {
    StoreInCloud(100);
    Launch game;
    game.engine.Frame();
    engine::Destroy(game.ledger->gameObject());
    Velmora::test::Settle(game.engine);
    EXPECT_EQ(game.coins->count, 10);
}

}  // namespace
