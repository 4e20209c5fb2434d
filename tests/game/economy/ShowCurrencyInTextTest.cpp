/*
 * Checks that a label shows a currency balance and keeps up with it. Show builds a label and a
 * component on the shared coins asset, and tests then change the coins and read the label's text.
 * Updates arrive through the asset's change event, so no frame is needed. The last test adds a
 * wallet ledger to check that loading a balance refreshes the label without marking it for saving.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/BoolPurchaseObject.h"
#include "game/economy/SavedCurrencies.h"
#include "game/economy/ShowCurrencyInText.h"
#include "game/economy/WalletLedger.h"

namespace {

class ShowCurrencyInTextTest : public ::testing::Test {
protected:
    // Can be called repeatedly in one test; label and shower then refer to the newest pair, while
    // all pairs share the same coins.
    ShowCurrencyInText* Show(bool limit, int limitValue = 99) {
        engine::Scene& scene = engine.activeScene();
        scene.BeginBuild();
        label = scene.CreateObject("Label")->AddComponent<engine::TextLabel>();
        shower = scene.CreateObject("Coins")->AddComponent<ShowCurrencyInText>();
        shower->currency = coins;
        shower->text = label;
        shower->limit = limit;
        shower->limitValue = limitValue;
        scene.EndBuild();
        return shower;
    }

    std::shared_ptr<CurrencyPurchaseObject> coins = std::make_shared<CurrencyPurchaseObject>();
    engine::Engine engine;
    engine::TextLabel* label = nullptr;
    ShowCurrencyInText* shower = nullptr;
};

// The cap applies only above the limit: 99 is shown as it is and 100 becomes "99+". Without a
// limit, even a negative count is shown unchanged.
TEST_F(ShowCurrencyInTextTest, ShowsTheBalanceCappedWhenLimited) {
    struct Case {
        bool limit;
        int count;
        const char* shown;
    };
    for (const Case& c :
         {Case{true, 100, "99+"}, Case{true, 99, "99"}, Case{false, 100, "100"}, Case{false, -3, "-3"}}) {
        coins->count = c.count;
        Show(c.limit);
        EXPECT_EQ(label->text, c.shown) << c.count << (c.limit ? " limited" : "");
    }
}

TEST_F(ShowCurrencyInTextTest, FollowsChangesWhileEnabled) {
    coins->count = 5;
    Show(false);
    coins->AddCurrency(2);
    EXPECT_EQ(label->text, "7");
    shower->SetEnabled(false);
    coins->AddCurrency(2);
    EXPECT_EQ(label->text, "7");
    // Enabling reads the balance afresh, which picks up the 2 coins added while disabled.
    shower->SetEnabled(true);
    EXPECT_EQ(label->text, "9");
}

// The handler accepts any purchase object, so a flag or null must leave the text alone.
TEST_F(ShowCurrencyInTextTest, IgnoresAnythingButABalance) {
    coins->count = 1;
    Show(false);
    BoolPurchaseObject theme;
    shower->UpdateText(&theme);
    shower->UpdateText(nullptr);
    EXPECT_EQ(label->text, "1");
}

TEST_F(ShowCurrencyInTextTest, ABalanceLoadedFromTheStoreIsShownAtOnceAndNotWrittenBack) {
    coins->payoutSubtype = "coins";
    coins->count = 1;
    Show(false);
    engine::Scene& scene = engine.activeScene();
    scene.BeginBuild();
    auto* ledger = scene.CreateObject("Wallet")->AddComponent<WalletLedger>();
    ledger->currencyPurchaseObjects = {coins};
    scene.EndBuild();
    ASSERT_EQ(label->text, "1");

    // Loading has to notify the label, yet must not count as a change to be saved.
    ledger->LoadCurrencies(SavedCurrencies({{"coins", 40}}));
    EXPECT_EQ(coins->count, 40);
    EXPECT_EQ(label->text, "40") << "the first game after a launch shows the stored coins";
    EXPECT_FALSE(ledger->BalancesModified()) << "the balance just read is not written back";
    coins->AddCurrency(1);
    EXPECT_EQ(label->text, "41");
    EXPECT_TRUE(ledger->BalancesModified()) << "a real change still is";
}

}  // namespace
