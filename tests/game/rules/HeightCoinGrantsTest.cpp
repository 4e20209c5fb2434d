/*
 * Plays games through the static start, height and end calls, and checks how many coins the
 * CurrencyManager adds to a shared balance. The height coins are paid when a game ends, from the
 * best height since its start; a watched reward and coins sent through the hook come on top.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/economy/CurrencyPurchaseObject.h"
#include "game/rules/CoinGrantHook.h"
#include "game/rules/CurrencyManager.h"
#include "game/rules/Tracker.h"
#include "game/stacking/SandwichStack.h"

namespace {

class HeightCoinGrantsTest : public ::testing::Test {
protected:
    // Each manager made here pays into the same balance, so two managers answering one call would
    // show as a doubled count.
    CurrencyManager* AddManager() {
        auto* added = engine.activeScene().CreateObject("Coins")->AddComponent<CurrencyManager>();
        added->currencyObject = coins;
        return added;
    }

    // A game: start, the stack's greatest heights in order, end.
    void PlayGame(std::initializer_list<float> heights) {
        Tracker::GameStartDelegate.Invoke();
        for (const float h : heights) SandwichStack::SetMaxHeightReached(h);
        Tracker::GameEndDelegate.Invoke();
    }

    // coins and engine must be declared before manager, whose initialiser uses both.
    std::shared_ptr<CurrencyPurchaseObject> coins = std::make_shared<CurrencyPurchaseObject>();
    engine::Engine engine;
    CurrencyManager* manager = AddManager();
};

TEST_F(HeightCoinGrantsTest, PaysOneCoinPerThresholdOfTheBestHeight) {
    struct Case {
        float height;
        int coins;
    };
    // One coin for each full 3 units: 5.9 gives 1. The last case follows a height of 6 and pays 0,
    // so a new start forgets the old best.
    for (const Case& c : {Case{2.99f, 0}, Case{3.0f, 1}, Case{5.9f, 1}, Case{6.0f, 2}, Case{0.f, 0}}) {
        coins->count = 0;
        PlayGame({c.height});
        EXPECT_EQ(coins->count, c.coins) << c.height;
    }
}

TEST_F(HeightCoinGrantsTest, TheCountFollowsTheBestHeightAndNeverGoesDown) {
    PlayGame({4.f, 9.f, 2.f});
    EXPECT_EQ(coins->count, 3);
}

TEST_F(HeightCoinGrantsTest, TheThresholdIsTheDesignersAndARewardPaysTwiceTheLastGrant) {
    manager->heightThreshold = 2;
    PlayGame({8.5f});
    EXPECT_EQ(coins->count, 4);
    // 8.5 / 2 gives 4 whole coins, and the reward adds 2 × 4 = 8.
    manager->OnRewardWatched();
    EXPECT_EQ(coins->count, 12) << "three times the height coins in all";
    manager->OnRewardWatched();
    EXPECT_EQ(coins->count, 12) << "a second reward pays nothing";
}

TEST_F(HeightCoinGrantsTest, AContinuedGamePaysForTheWholeHeightOnlyIfItRisesAgain) {
    Tracker::GameStartDelegate.Invoke();
    SandwichStack::SetMaxHeightReached(6.f);
    Tracker::GameEndDelegate.Invoke();
    EXPECT_EQ(coins->count, 2);
    // 7 still gives 2 coins, and they are paid in full on top of the first 2. The third end pays
    // nothing because no height came after the second.
    SandwichStack::SetMaxHeightReached(7.f);  // the continue: no new start
    Tracker::GameEndDelegate.Invoke();
    EXPECT_EQ(coins->count, 4);
    Tracker::GameEndDelegate.Invoke();
    EXPECT_EQ(coins->count, 4);
}

TEST_F(HeightCoinGrantsTest, EveryGrantRaisesTheBalancesChangeSoTheWalletSavesIt) {
    int changes = 0;
    coins->OnChange.Add([&](PurchaseObject*) { ++changes; });
    manager->AddCurency(5);
    EXPECT_EQ(coins->count, 5);
    EXPECT_EQ(changes, 1);
}

TEST_F(HeightCoinGrantsTest, TheScoreSystemsCoinsGoToTheNewestManagerOnce) {
    CurrencyManager* newer = AddManager();
    EXPECT_EQ(CurrencyManager::instance.get(), newer);
    CoinGrantHook::AddCurency.Invoke(6);
    EXPECT_EQ(coins->count, 6);
}

TEST_F(HeightCoinGrantsTest, ADisabledManagerHearsNothing) {
    manager->SetEnabled(false);
    PlayGame({30.f});
    CoinGrantHook::AddCurency.Invoke(6);
    EXPECT_EQ(coins->count, 0);
}

}  // namespace
