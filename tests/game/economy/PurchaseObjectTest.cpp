#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/economy/BoolPurchaseObject.h"
#include "game/economy/CurrencyPurchaseObject.h"

namespace {

// Counts the change events an asset raises and remembers who raised them.
struct ChangeCounter {
    explicit ChangeCounter(PurchaseObject& asset) {
        asset.OnChange.Add([this](PurchaseObject* changed) { seen.push_back(changed); });
    }
    std::vector<PurchaseObject*> seen;
};

TEST(CurrencyPurchaseObject, AddCurrencyChangesTheBalanceAndRaisesTheChange) {
    CurrencyPurchaseObject coins;
    coins.count = 10;
    ChangeCounter changes(coins);
    coins.AddCurrency(5);
    EXPECT_EQ(coins.count, 15);
    EXPECT_EQ(changes.seen, std::vector<PurchaseObject*>{&coins});
    coins.count = INT_MAX;
    coins.AddCurrency(1);
    EXPECT_EQ(coins.count, INT_MIN) << "additions are unchecked and wrap";
}

TEST(CurrencyPurchaseObject, ConsumeTakesAnAffordableAmountAndRefusesMore) {
    struct Case {
        int count, amount;
        bool taken;
        int left;
    };
    for (const Case& c :
         {Case{4, 4, true, 0}, Case{3, 4, false, 3}, Case{0, 0, true, 0}, Case{2, -3, true, 5}}) {
        CurrencyPurchaseObject tokens;
        tokens.count = c.count;
        ChangeCounter changes(tokens);
        EXPECT_EQ(tokens.Consume(c.amount), c.taken) << c.count << " - " << c.amount;
        EXPECT_EQ(tokens.count, c.left);
        EXPECT_EQ(changes.seen.size(), c.taken ? 1u : 0u);
    }
}

TEST(BoolPurchaseObject, PurchaseTrueRaisesTheChangeOnlyTheFirstTime) {
    BoolPurchaseObject theme;
    ChangeCounter changes(theme);
    theme.PurchaseTrue();
    theme.PurchaseTrue();
    EXPECT_TRUE(theme.purchased);
    EXPECT_EQ(changes.seen.size(), 1u);
}

TEST(PurchaseObject, OnModifyWithoutListenersDoesNothing) {
    BoolPurchaseObject pack;
    pack.OnModify();
    EXPECT_FALSE(pack.purchased);
}

}  // namespace
