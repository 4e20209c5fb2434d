/*
 * Shared helpers for the wallet tests: they build purchase assets, start a game around a ledger,
 * and read the stored records back. Launch ties the assets, the engine and the ledger together, so
 * leaving its scope ends that run and a new one starts from the designer values. The Stored
 * functions go through DataSaveLoad and need no Launch, just the data folder of the running test.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/economy/BoolPurchaseObject.h"
#include "game/economy/CurrencyPurchaseObject.h"
#include "game/economy/SavedCurrencies.h"
#include "game/economy/SavedOTPurchases.h"
#include "game/economy/WalletLedger.h"
#include "game/services/DataSaveLoad.h"

namespace wallet_test {

inline std::shared_ptr<CurrencyPurchaseObject> Currency(std::string id, int count) {
    auto asset = std::make_shared<CurrencyPurchaseObject>();
    asset->payoutSubtype = std::move(id);
    asset->count = count;
    return asset;
}

inline std::shared_ptr<BoolPurchaseObject> Item(std::string id, bool owned) {
    auto asset = std::make_shared<BoolPurchaseObject>();
    asset->payoutSubtype = std::move(id);
    asset->purchased = owned;
    return asset;
}

// One run of the game: fresh assets at their designer values and a ledger that knows them, built the way a
// scene builder does so its lists are set before it wakes.
struct Launch {
    std::shared_ptr<CurrencyPurchaseObject> coins = Currency("coins", 10);
    std::shared_ptr<CurrencyPurchaseObject> tokens = Currency("powerup_sticky", 1);
    std::shared_ptr<BoolPurchaseObject> theme = Item("theme_beach", false);
    std::shared_ptr<BoolPurchaseObject> pack = Item("pack_dessert", false);
    engine::Engine engine;
    // Must stay the last member. AddLedger runs while the struct is being initialised and uses the
    // engine and all four assets, which are set up in declaration order.
    WalletLedger* ledger = AddLedger();

    // Can be called again to put a second ledger, sharing the same assets, into the active scene.
    WalletLedger* AddLedger() {
        engine::Scene& scene = engine.activeScene();
        scene.BeginBuild();
        auto* added = scene.CreateObject("Wallet")->AddComponent<WalletLedger>();
        added->currencyPurchaseObjects = {coins, tokens};
        added->oneTimePurchaseObjects = {theme, pack};
        scene.EndBuild();
        return added;
    }
};

// The balances record in the local file, read the way the game reads it.
inline std::optional<SavedCurrencies> StoredBalances(const std::string& file = "saved_currency.sav") {
    // Filled by the callback, which captures this local by reference and so has to run before the
    // read returns. If no record is delivered, the result stays empty.
    std::optional<SavedCurrencies> stored;
    Velmora::DataSaveLoad::ReadSavedObject<SavedCurrencies>(
        file, [&](SavedCurrencies record) { stored = std::move(record); }, {}, true);
    return stored;
}

// An empty optional means that no record was read, while an empty vector means a record without
// owned items.
inline std::optional<std::vector<std::string>> StoredPurchases() {
    std::optional<std::vector<std::string>> stored;
    Velmora::DataSaveLoad::ReadSavedObject<SavedOTPurchases>(
        "purchase_data.sav", [&](SavedOTPurchases record) { stored = std::move(record.purchases); }, {},
        true);
    return stored;
}

// Gives the count of the first entry with this name. Both a missing record and a missing entry
// give -1, so use StoredBalances where the two must be told apart.
inline int StoredCount(const std::string& id) {
    const std::optional<SavedCurrencies> stored = StoredBalances();
    if (!stored) return -1;
    for (const SaveCurrencyObject& entry : stored->currencies)
        if (entry.name == id) return entry.data;
    return -1;
}

}  // namespace wallet_test
