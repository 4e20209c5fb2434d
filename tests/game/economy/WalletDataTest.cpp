/*
 * Checks how the wallet description is read from JSON and handed to the ledger. The first two
 * tests load the game's own wallet.json, so they also guard its content, while the others write
 * small files to a temporary folder. Load returns an empty optional and logs an error when a file
 * cannot be used.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "content/ContentPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/NestedJson.h"
#include "engine/storage/TempFolder.h"
#include "game/economy/WalletData.h"
#include "game/economy/WalletLedger.h"

namespace {

// Lookup goes by name, here "Coins", while the payout subtype "coins" is a separate key. A name
// that is absent gives an empty result.
TEST(WalletData, TheAuthoredWalletHasCoinsThreeTokenKindsAndDistinctItems) {
    const std::optional<WalletData> data = WalletData::Load(ContentDataDir() / "wallet.json");
    ASSERT_TRUE(data);
    const auto coins = data->Currency("Coins");
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->payoutSubtype, "coins");
    for (const char* token : {"SlowTimeToken", "StickyToken", "ScoreMultiplierToken"})
        EXPECT_TRUE(data->Currency(token)) << token;
    std::set<std::string> ids;
    // Inserting into a set fails for a value already present, so a repeated subtype is caught
    // here.
    for (const auto& currency : data->currencies) EXPECT_TRUE(ids.insert(currency->payoutSubtype).second);
    // Cleared because subtypes are compared within each list, not between currencies and owned
    // items.
    ids.clear();
    for (const auto& item : data->ownedItems) EXPECT_TRUE(ids.insert(item->payoutSubtype).second);
    EXPECT_FALSE(data->ownedItems.empty());
    EXPECT_FALSE(data->Currency("Gems"));
}

TEST(WalletData, GivesTheLedgerBothListsInOrder) {
    const std::optional<WalletData> data = WalletData::Load(ContentDataDir() / "wallet.json");
    ASSERT_TRUE(data);
    engine::Engine engine;
    auto* ledger = engine.activeScene().CreateObject("Wallet")->AddComponent<WalletLedger>();
    data->ApplyTo(*ledger);
    // Comparing shared pointers compares addresses, so the ledger must hold the same objects as
    // the data, in the same order, and not copies.
    EXPECT_EQ(ledger->currencyPurchaseObjects, data->currencies);
    EXPECT_EQ(ledger->oneTimePurchaseObjects, data->ownedItems);
}

TEST(WalletData, ReadsEveryFieldOfAnEntry) {
    const engine::test::TempFolder folder;
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // it is loaded.
    std::ofstream(folder.Path() / "wallet.json")
        << R"({"currencies": [{"name": "Coins", "payoutSubtype": "coins", "count": 12}],
               "ownedItems": [{"name": "Pack", "payoutSubtype": "pack_x", "purchased": true,
                               "description": "A pack", "icon": "pack_x_icon"},
                              {"name": "Bare", "payoutSubtype": "bare", "purchased": false}]})";
    const std::optional<WalletData> data = WalletData::Load(folder.Path() / "wallet.json");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->currencies[0]->count, 12);
    EXPECT_EQ(data->currencies[0]->name, "Coins");
    const auto pack = data->OwnedItem("Pack");
    ASSERT_TRUE(pack);
    EXPECT_TRUE(pack->purchased);
    EXPECT_EQ(pack->description, "A pack");
    EXPECT_EQ(pack->icon, "pack_x_icon");
    // Description is optional: an entry without one still loads, with empty text.
    EXPECT_EQ(data->OwnedItem("Bare")->description, "");
}

TEST(WalletData, RefusesAFileThatDoesNotDescribeTheWallet) {
    const engine::test::TempFolder folder;
    // Kept in a named string because the case table stores only a pointer to its characters.
    const std::string deep = engine::test::NestedJson(100000);
    struct Case {
        const char* what;
        const char* text;  // null: no file
        const char* error;
    };
    // The two extreme counts test the 32-bit range. -2147483648 still fits and is refused as
    // negative, while 2147483648 is one too large, so only the field's name is expected in its
    // error.
    for (const Case& c :
         {Case{"missing", nullptr, "cannot read"}, Case{"not JSON", "{", "not valid JSON"},
          Case{"nested too deep", deep.c_str(), "not valid JSON"},
          Case{"no items", R"({"currencies": []})", "missing member 'ownedItems'"},
          Case{"count as text",
               R"({"currencies": [{"name": "C", "payoutSubtype": "c", "count": "3"}], "ownedItems": []})",
               "'count' has the wrong type"},
          Case{"negative count",
               R"({"currencies": [{"name": "C", "payoutSubtype": "c", "count": -1}], "ownedItems": []})",
               "'count' of 'C' is negative"},
          Case{"most negative count",
               R"({"currencies": [{"name": "C", "payoutSubtype": "c", "count": -2147483648}], "ownedItems": []})",
               "'count' of 'C' is negative"},
          Case{"count beyond 32 bits",
               R"({"currencies": [{"name": "C", "payoutSubtype": "c", "count": 2147483648}], "ownedItems": []})",
               "'count'"},
          Case{"flag missing", R"({"currencies": [], "ownedItems": [{"name": "T", "payoutSubtype": "t"}]})",
               "missing member 'purchased'"}}) {
        SCOPED_TRACE(c.what);
        const auto path = folder.Path() / "wallet.json";
        // Removes the previous case's file, so a case without text really finds none.
        std::filesystem::remove(path);
        if (c.text) std::ofstream(path) << c.text;
        // A new capture per case keeps an earlier message from satisfying this one; two cases
        // expect the same text.
        engine::LogCapture log;
        EXPECT_FALSE(WalletData::Load(path));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
    }
}

}  // namespace
