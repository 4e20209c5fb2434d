/*
 * Checks the two saved record types apart from the ledger: how they turn into JSON and text, and
 * what they refuse to read. The exact JSON strings matter because saves already on disk or in the
 * cloud use those key names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/Json.h"
#include "game/economy/BoolPurchaseObject.h"
#include "game/economy/SavedCurrencies.h"
#include "game/economy/SavedOTPurchases.h"

namespace {

// Goes to JSON and back. The -1 shows that a negative count is carried through unchanged and not
// raised to zero.
TEST(WalletRecords, BalancesAreNamedEntriesInOrder) {
    const SavedCurrencies record({{"coins", 12}, {"powerup_sticky", -1}});
    EXPECT_EQ(engine::Json(record).dump(),
              R"({"currencies":[{"name":"coins","data":12},{"name":"powerup_sticky","data":-1}]})");
    const auto back = engine::Json(record).get<SavedCurrencies>();
    ASSERT_EQ(back.currencies.size(), 2u);
    EXPECT_EQ(back.currencies[1].name, "powerup_sticky");
    EXPECT_EQ(back.currencies[1].data, -1);
}

// The separator follows each entry, the last one included, so a filled list ends in a comma and a
// space.
TEST(WalletRecords, TextFormsListEveryEntry) {
    EXPECT_EQ(SaveCurrencyObject("coins", 7).ToString(), "Name: coins / Count: 7");
    EXPECT_EQ(SavedCurrencies({{"coins", 7}, {"gems", 1}}).ToString(),
              "Saved Currencies - Count: 2 / Name: coins / Count: 7, Name: gems / Count: 1, ");
    EXPECT_EQ(SavedCurrencies().ToString(), "Saved Currencies - Count: 0 / ");
}

TEST(WalletRecords, OwnedItemsListOnlyTheOwnedOnesInOrder) {
    std::vector<std::shared_ptr<BoolPurchaseObject>> items;
    const std::vector<std::pair<std::string, bool>> authored = {
        {"theme_a", true}, {"theme_b", false}, {"pack_c", true}};
    for (const auto& [id, owned] : authored) {
        items.push_back(std::make_shared<BoolPurchaseObject>());
        items.back()->payoutSubtype = id;
        items.back()->purchased = owned;
    }
    const SavedOTPurchases record(items);
    EXPECT_EQ(engine::Json(record).dump(), R"({"purchases":["theme_a","pack_c"]})");
    // The constructor taking names keeps them as given; a repeated name is not merged.
    EXPECT_EQ(SavedOTPurchases(std::vector<std::string>{"x", "x"}).purchases,
              (std::vector<std::string>{"x", "x"}));
}

// Each text is well-formed JSON with a missing key or a wrong type, so the failure comes from the
// conversion and not from the parser. One bad entry rejects the record, even after a good one as
// in ["a", 1]. The count 4294967296 is 2^32, which does not fit 32 bits and must throw instead of
// being cut down to 0.
TEST(WalletRecords, AWrongShapeIsRefusedWhole) {
    for (const char* bad :
         {R"({})", R"({"currencies": {}})", R"({"currencies": [{"name": "coins"}]})",
          R"({"currencies": [{"name": 3, "data": 1}]})",
          R"({"currencies": [{"name": "coins", "data": 4294967296}]})", R"({"currencies": [7]})"}) {
        EXPECT_ANY_THROW(engine::ParseJson(bad)->get<SavedCurrencies>()) << bad;
    }
    for (const char* bad : {R"({})", R"({"purchases": "theme_a"})", R"({"purchases": ["a", 1]})"}) {
        EXPECT_ANY_THROW(engine::ParseJson(bad)->get<SavedOTPurchases>()) << bad;
    }
}

}  // namespace
