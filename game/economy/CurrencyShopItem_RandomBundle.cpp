/*
 * Hands out single units to balances picked at random among its tokens, then reports the whole
 * bundle as one sale.
 */
#include "game/economy/CurrencyShopItem_RandomBundle.h"

#include <string>

#include "engine/core/Random.h"
#include "game/rules/AnalyticsHook.h"

bool CurrencyShopItem_RandomBundle::CanDeliver() const {
    // With no tokens DoPurchase would have nothing to pick from and would index an empty list.
    if (token.empty()) return false;
    for (const auto& asset : token)
        if (!dynamic_cast<CurrencyPurchaseObject*>(asset.get())) return false;
    return true;
}

std::string CurrencyShopItem_RandomBundle::BundleName() const {
    // A zero amount adds nothing after the prefix.
    return "RandomBundle_" + (purchaseAmount == 0 ? std::string() : std::to_string(purchaseAmount));
}

void CurrencyShopItem_RandomBundle::DoPurchase() {
    for (int32_t i = 0; i < purchaseAmount; ++i) {
        // Drawn anew for each unit: 3 units may reach three balances or all land on one.
        const int picked = engine::Random::Range(0, static_cast<int>(token.size()));
        static_cast<CurrencyPurchaseObject*>(token[static_cast<size_t>(picked)].get())->AddCurrency(1);
    }
    const std::string bundle = BundleName();
    AnalyticsHook::ItemSelectedAnalytics.Invoke("Powerup_Purchase", bundle);
    AnalyticsHook::PurchaseMadeAnalytics.Invoke(bundle, price());
}
