#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "game/economy/BoolPurchaseObject.h"

// The owned-items record: the identifiers of the owned items, in the wallet's order. Items not owned do not
// appear.
struct SavedOTPurchases {
    std::vector<std::string> purchases;

    SavedOTPurchases() = default;
    explicit SavedOTPurchases(std::vector<std::string> purchases);
    explicit SavedOTPurchases(const std::vector<std::shared_ptr<BoolPurchaseObject>>& items);

    friend void to_json(engine::Json& j, const SavedOTPurchases& record);
    friend void from_json(const engine::Json& j, SavedOTPurchases& record);
};
