/*
 * Compares balance and price on enable and on each change the currency reports, and sets the
 * button and price colour to match.
 */
#include "game/economy/ShopEntryAffordability.h"

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/ShopItem.h"

void ShopEntryAffordability::OnEnable() {
    if (item && item->currency)
        balanceListener = item->currency->OnChange.Add([this](PurchaseObject*) { Refresh(); }, this);
    Refresh();
}

void ShopEntryAffordability::OnDisable() {
    if (item && item->currency) item->currency->OnChange.Remove(balanceListener);
    balanceListener = 0;
}

void ShopEntryAffordability::Refresh() {
    if (!item) return;
    // A balance equal to the price is enough, 50 for 50; an item without a currency counts as
    // unaffordable.
    const bool affordable = item->CanAfford();
    if (buyButton) buyButton->interactable = affordable;
    if (item->priceText)
        item->priceText->color = affordable ? engine::Color(0.2f, 0.13f, 0.05f, 1) : engine::Color(0.8f, 0.15f, 0.1f, 1);
}
