/*
 * Wraps the list of balances in a JSON object under one key and reads it back, leaving each entry
 * to SaveCurrencyObject's own conversions.
 */
#include "game/economy/SavedCurrencies.h"

#include <stdexcept>
#include <utility>

#include "game/services/RecordField.h"

SavedCurrencies::SavedCurrencies(std::vector<SaveCurrencyObject> currencies)
    : currencies(std::move(currencies)) {}

std::string SavedCurrencies::ToString() const {
    std::string text = "Saved Currencies - Count: " + std::to_string(currencies.size()) + " / ";
    for (const SaveCurrencyObject& entry : currencies) text += entry.ToString() + ", ";
    return text;
}

void to_json(engine::Json& j, const SavedCurrencies& record) {
    j = engine::Json::object();
    j["currencies"] = record.currencies;
}

void from_json(const engine::Json& j, SavedCurrencies& record) {
    const engine::Json& entries = Velmora::RecordField::Member(j, "currencies");
    if (!entries.is_array()) throw std::invalid_argument("'currencies' must be an array");
    // The new list is built in full before it replaces the old one, so an entry that throws leaves
    // the record as it was.
    record.currencies = entries.get<std::vector<SaveCurrencyObject>>();
}
