#include "game/economy/CurrencyPurchaseObject.h"

#include <algorithm>
#include <limits>

int32_t CurrencyPurchaseObject::SaturatingAdd(int64_t a, int64_t b) {
    // Callers pass balances and differences of balances, far inside 64 bits, so the sum cannot overflow.
    return static_cast<int32_t>(
        std::clamp<int64_t>(a + b, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void CurrencyPurchaseObject::AddCurrency(int32_t amount) {
    count = SaturatingAdd(count, amount);
    OnModify();
}

bool CurrencyPurchaseObject::Consume(int32_t amount) {
    if (count < amount) return false;
    count = SaturatingAdd(count, -int64_t{amount});
    OnModify();
    return true;
}
