/*
 * Adds a fixed amount to one currency asset, at start or on call, in debug builds.
 */
#include "game/economy/DebugFreeCurrency.h"

#include "engine/core/Debug.h"

void DebugFreeCurrency::Start() {
    if (applyOnStart) GrantCurrency();
}

void DebugFreeCurrency::GrantCurrency() {
    if (!engine::Debug::isDebugBuild() || !purchaseObject) return;
    purchaseObject->AddCurrency(amount);
}
