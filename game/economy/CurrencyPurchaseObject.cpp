#include "game/economy/CurrencyPurchaseObject.h"

namespace {
int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
}  // namespace

void CurrencyPurchaseObject::AddCurrency(int32_t amount) {
    count = WrappingAdd(count, amount);
    OnModify();
}

bool CurrencyPurchaseObject::Consume(int32_t amount) {
    if (count < amount) return false;
    count = WrappingAdd(count, static_cast<int32_t>(0u - static_cast<uint32_t>(amount)));
    OnModify();
    return true;
}
