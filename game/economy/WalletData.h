#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/economy/BoolPurchaseObject.h"
#include "game/economy/CurrencyPurchaseObject.h"

class IngredientPack;
class WalletLedger;

// The authored wallet assets (content/data/wallet.json): every balance with its launch value and every
// owned item with its launch flag, in the order the ledger saves them.
//   {"currencies": [{"name": "Coins", "payoutSubtype": "coins", "count": 0}, ...],
//    "ownedItems": [{"name": "ClassicTheme", "payoutSubtype": "theme_classic", "purchased": true,
//                    "description": "...", "icon": "..."}, ...]}
// "description" and "icon" may be left out, and so may "kind": "ingredientPack", which makes the item a pack
// with its on/off switch; anything else missing or mistyped refuses the file.
struct WalletData {
    std::vector<std::shared_ptr<CurrencyPurchaseObject>> currencies;
    std::vector<std::shared_ptr<BoolPurchaseObject>> ownedItems;

    // Fresh assets; nullopt, with an error naming the file and the fault, when it cannot be used.
    static std::optional<WalletData> Load(const std::filesystem::path& path);

    // By asset name; null when there is none.
    std::shared_ptr<CurrencyPurchaseObject> Currency(std::string_view name) const;
    std::shared_ptr<BoolPurchaseObject> OwnedItem(std::string_view name) const;
    // An owned item of kind "ingredientPack"; null for any other.
    std::shared_ptr<IngredientPack> Pack(std::string_view name) const;

    // Hands the ledger both lists.
    void ApplyTo(WalletLedger& ledger) const;
};
