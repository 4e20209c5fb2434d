#pragma once
#include <cstdint>

#include "game/economy/PurchaseObject.h"

// A balance: the coins, or one kind of powerup token. The designer's count is the balance at launch and
// stays the balance while nothing is stored.
class CurrencyPurchaseObject : public PurchaseObject {
public:
    int32_t count = 0;

    // Wraps on overflow, like the unchecked arithmetic the balances were designed with.
    void AddCurrency(int32_t amount);
    // False, with nothing changed and no event, when the balance is below the amount. The amount's sign is
    // not checked.
    bool Consume(int32_t amount);
};
