#pragma once
#include <cstdint>

#include "game/economy/PurchaseObject.h"

// A balance: the coins, or one kind of powerup token. The designer's count is the balance at launch and
// stays the balance while nothing is stored.
class CurrencyPurchaseObject : public PurchaseObject {
public:
    int32_t count = 0;

    // Stops at the ends of the 32-bit range instead of wrapping: a rich player must not become a poor one.
    void AddCurrency(int32_t amount);
    // False, with nothing changed and no event, when the balance is below the amount. The amount's sign is
    // not checked.
    bool Consume(int32_t amount);

    // a + b held within the 32-bit range.
    static int32_t SaturatingAdd(int64_t a, int64_t b);
};
