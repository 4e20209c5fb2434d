#pragma once
#include <cstdint>
#include <string>

#include "engine/storage/Json.h"

// One saved balance: the asset's identifier and its count.
struct SaveCurrencyObject {
    std::string name;
    int32_t data = 0;

    SaveCurrencyObject() = default;
    SaveCurrencyObject(std::string name, int32_t data);

    std::string ToString() const;

    friend void to_json(engine::Json& j, const SaveCurrencyObject& entry);
    friend void from_json(const engine::Json& j, SaveCurrencyObject& entry);
};
