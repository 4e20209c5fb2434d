#pragma once
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "game/economy/SaveCurrencyObject.h"

// The balances record: one entry per currency asset of the wallet, in the wallet's order.
struct SavedCurrencies {
    std::vector<SaveCurrencyObject> currencies;

    SavedCurrencies() = default;
    explicit SavedCurrencies(std::vector<SaveCurrencyObject> currencies);

    // "Saved Currencies - Count: 2 / Name: coins / Count: 5, Name: gems / Count: 1, "
    std::string ToString() const;

    friend void to_json(engine::Json& j, const SavedCurrencies& record);
    friend void from_json(const engine::Json& j, SavedCurrencies& record);
};
