/*
 * Adds a fixed amount to each listed balance and reports each one to analytics.
 */
#include "game/economy/CurrencyShopItem.h"

#include "game/rules/AnalyticsHook.h"

bool CurrencyShopItem::CanDeliver() const {
    for (const auto& asset : token)
        if (!dynamic_cast<CurrencyPurchaseObject*>(asset.get())) return false;
    return true;
}

void CurrencyShopItem::DoPurchase() {
    for (const auto& asset : token) {
        // The unchecked cast relies on CanDeliver, which refuses null and other asset types.
        auto* balance = static_cast<CurrencyPurchaseObject*>(asset.get());
        balance->AddCurrency(purchaseAmount);
        AnalyticsHook::ItemSelectedAnalytics.Invoke("Powerup_Purchase", balance->name);
        AnalyticsHook::PurchaseMadeAnalytics.Invoke(balance->name, price());
    }
}
