/*
 * Checks the two kinds of purchase asset: a currency with a balance and an item that is owned or
 * not. The tests listen to OnChange to see that an accepted operation raises it once, while a
 * refused or repeated one stays silent. Balances are also pushed past both ends of the int range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "game/economy/BoolPurchaseObject.h"
#include "game/economy/CurrencyPurchaseObject.h"

namespace {

// Counts the change events an asset raises and remembers who raised them.
struct ChangeCounter {
    // The handler keeps `this`, so the counter must not be moved and has to live as long as the
    // asset can still change.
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
}

// A balance stops at the ends of its range: wrapping would turn a rich player into a poor one.
TEST(CurrencyPurchaseObject, BalancesStopAtTheEndsOfTheirRangeInsteadOfWrapping) {
    struct Case {
        int count, added;
        // The sum is kept in 64 bits so that it cannot overflow itself. INT_MAX - 5 plus 100 is
        // INT_MAX + 95 here, and clamping gives the expected INT_MAX.
        int64_t exact;  // the sum without any limit
    };
    for (const Case& c :
         {Case{INT_MAX, 1, int64_t{INT_MAX} + 1}, Case{INT_MAX - 5, 100, int64_t{INT_MAX} + 95},
          Case{INT_MAX, INT_MAX, int64_t{INT_MAX} * 2}, Case{INT_MIN, -1, int64_t{INT_MIN} - 1},
          Case{-10, INT_MIN, int64_t{INT_MIN} - 10}, Case{INT_MAX - 1, 1, int64_t{INT_MAX}}}) {
        CurrencyPurchaseObject coins;
        coins.count = c.count;
        coins.AddCurrency(c.added);
        EXPECT_EQ(coins.count, std::clamp<int64_t>(c.exact, INT_MIN, INT_MAX)) << c.count << " + " << c.added;
    }
    CurrencyPurchaseObject tokens;
    tokens.count = INT_MAX - 2;
    EXPECT_TRUE(tokens.Consume(-10)) << "a negative amount pays out";
    EXPECT_EQ(tokens.count, INT_MAX);
}

// Consuming is all or nothing: 3 - 4 is refused, leaves 3 and raises no change. Taking 0 from 0
// counts as taken and does raise one, and an amount of -3 turns 2 into 5.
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
