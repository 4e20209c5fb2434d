/*
 * Collects the identifiers of owned items and stores them as a JSON array of strings under one
 * key.
 */
#include "game/economy/SavedOTPurchases.h"

#include <stdexcept>
#include <utility>

#include "game/services/RecordField.h"

SavedOTPurchases::SavedOTPurchases(std::vector<std::string> purchases) : purchases(std::move(purchases)) {}

SavedOTPurchases::SavedOTPurchases(const std::vector<std::shared_ptr<BoolPurchaseObject>>& items) {
    // Null slots are skipped like items not owned: of three items with the second not owned, two
    // identifiers remain.
    for (const auto& item : items)
        if (item && item->purchased) purchases.push_back(item->payoutSubtype);
}

void to_json(engine::Json& j, const SavedOTPurchases& record) {
    j = engine::Json::object();
    j["purchases"] = record.purchases;
}

void from_json(const engine::Json& j, SavedOTPurchases& record) {
    const engine::Json& entries = Velmora::RecordField::Member(j, "purchases");
    if (!entries.is_array()) throw std::invalid_argument("'purchases' must be an array");
    // Entries are appended one by one, so the old ones go first; if one throws, those read before
    // it stay.
    record.purchases.clear();
    for (const engine::Json& entry : entries)
        record.purchases.push_back(Velmora::RecordField::As<std::string>(entry, "purchases entry"));
}
