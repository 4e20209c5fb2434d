#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "game/economy/CurrencyPurchaseObject.h"

// Hands out currency at start for testing the shop; does nothing in release builds.
class DebugFreeCurrency : public engine::Behaviour {
public:
    bool applyOnStart = false;
    int32_t amount = 100;
    std::shared_ptr<CurrencyPurchaseObject> purchaseObject;

    void GrantCurrency();

protected:
    void Start() override;
};
