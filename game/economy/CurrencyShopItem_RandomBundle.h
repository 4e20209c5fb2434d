#pragma once
#include <cstdint>

#include "game/economy/ShopItem.h"

// Sells purchaseAmount single units, each to a balance picked at random among its tokens.
class CurrencyShopItem_RandomBundle : public ShopItem {
public:
    int32_t purchaseAmount = 1;

    // "RandomBundle_" and the amount, as the bundle is reported.
    std::string BundleName() const;

protected:
    void DoPurchase() override;
    // At least one token, and every token a balance.
    bool CanDeliver() const override;
};
