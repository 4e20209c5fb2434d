/*
 * Turns the wallet's JSON description into currency and owned-item assets and hands them to the
 * ledger. Load reads and parses the text, then fills both lists of a local WalletData; a bad entry
 * throws, and one catch turns that into an error log and nullopt, so callers never get a
 * half-filled wallet. Lookups scan those lists by asset name. Assets are held by shared pointer,
 * so lookups and the ledger see the same objects.
 */
#include "game/economy/WalletData.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "game/economy/WalletLedger.h"
#include "game/services/RecordField.h"
#include "game/stacking/IngredientPack.h"

using Velmora::RecordField;

namespace {

constexpr size_t kMaxBytes = 1024 * 1024;

// Gives a reference, so the parsed document must outlive the loop over it.
const engine::Json& Array(const engine::Json& j, std::string_view key) {
    const engine::Json& list = RecordField::Member(j, key);
    if (!list.is_array()) throw std::invalid_argument("'" + std::string(key) + "' must be an array");
    return list;
}

// A missing key gives an empty string; one that is present still goes through the typed read.
std::string Optional(const engine::Json& entry, std::string_view key) {
    return entry.contains(key) ? RecordField::Get<std::string>(entry, key) : std::string();
}

// Linear scan: with duplicate names the first in file order wins. The listed assets must not be
// null.
template <class T>
std::shared_ptr<T> Find(const std::vector<std::shared_ptr<T>>& assets, std::string_view name) {
    for (const auto& asset : assets)
        if (asset->name == name) return asset;
    return nullptr;
}

}  // namespace

std::optional<WalletData> WalletData::Load(const std::filesystem::path& path) {
    const std::optional<std::string> text = engine::AtomicFile::Read(path, kMaxBytes);
    if (!text) {
        engine::Log::Error("WalletData: cannot read " + path.string());
        return std::nullopt;
    }
    const std::optional<engine::Json> json = engine::ParseJson(*text);
    if (!json) {
        engine::Log::Error("WalletData: " + path.string() + " is not valid JSON");
        return std::nullopt;
    }
    try {
        WalletData data;
        for (const engine::Json& entry : Array(*json, "currencies")) {
            auto currency = std::make_shared<CurrencyPurchaseObject>();
            currency->name = RecordField::Get<std::string>(entry, "name");
            currency->payoutSubtype = RecordField::Get<std::string>(entry, "payoutSubtype");
            currency->count = RecordField::Get<int32_t>(entry, "count");
            // A launch balance of 0 is accepted; -1 refuses the whole file, not just this entry.
            if (currency->count < 0)
                throw std::invalid_argument("'count' of '" + currency->name + "' is negative");
            data.currencies.push_back(std::move(currency));
        }
        for (const engine::Json& entry : Array(*json, "ownedItems")) {
            // An ingredient pack also carries the player's on/off switch.
            const std::string kind = Optional(entry, "kind");
            if (!kind.empty() && kind != "ingredientPack")
                throw std::invalid_argument("unknown owned-item kind '" + kind + "'");
            // The object keeps its concrete type behind the base pointer, which Pack relies on to
            // recognise packs.
            std::shared_ptr<BoolPurchaseObject> item = kind.empty() ? std::make_shared<BoolPurchaseObject>()
                                                                    : std::make_shared<IngredientPack>();
            item->name = RecordField::Get<std::string>(entry, "name");
            item->payoutSubtype = RecordField::Get<std::string>(entry, "payoutSubtype");
            item->purchased = RecordField::Get<bool>(entry, "purchased");
            item->description = Optional(entry, "description");
            item->icon = Optional(entry, "icon");
            data.ownedItems.push_back(std::move(item));
        }
        return data;
    } catch (const std::exception& e) {
        engine::Log::Error("WalletData: " + path.string() + " does not describe the wallet: " + e.what());
        return std::nullopt;
    }
}

std::shared_ptr<CurrencyPurchaseObject> WalletData::Currency(std::string_view name) const {
    return Find(currencies, name);
}

std::shared_ptr<BoolPurchaseObject> WalletData::OwnedItem(std::string_view name) const {
    return Find(ownedItems, name);
}

// The cast passes null through, so an unknown name and an item that is no pack give the same
// answer.
std::shared_ptr<IngredientPack> WalletData::Pack(std::string_view name) const {
    return std::dynamic_pointer_cast<IngredientPack>(OwnedItem(name));
}

// Replaces the ledger's lists. The ledger attaches its change listeners in OnEnable to the assets
// listed then, so this has to come first.
void WalletData::ApplyTo(WalletLedger& ledger) const {
    ledger.currencyPurchaseObjects = currencies;
    ledger.oneTimePurchaseObjects = ownedItems;
}
