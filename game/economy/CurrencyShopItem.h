#pragma once
#include <cstdint>

#include "game/economy/ShopItem.h"

// Sells a fixed amount of each of its token balances (powerup tokens).
class CurrencyShopItem : public ShopItem {
public:
    int32_t purchaseAmount = 1;

protected:
    void DoPurchase() override;
    // Every token must be a balance.
    bool CanDeliver() const override;
};
