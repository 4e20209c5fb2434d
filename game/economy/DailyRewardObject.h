#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/economy/PurchaseObject.h"

// One reward of a day of the login run: an amount of a wallet asset. Only balances are paid out.
struct DailyRewardObject {
    std::string description;
    std::shared_ptr<PurchaseObject> rewardType;
    int32_t amount = 1;
};
