/*
 * Shows a pack as either a buy button or an on/off switch, depending on its owned flag, and passes
 * the switch's changes on to the pack. The base class takes the payment first and calls DoPurchase
 * once that has succeeded.
 */
#include "game/economy/PackShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/rules/AnalyticsHook.h"
#include "game/stacking/IngredientPack.h"

void PackShopItem::Start() {
    ShopItem::Start();
    if (!pack) return;
    ShowOwned(pack->purchased);
    // Without the change event: the switch only shows what is stored.
    if (activateToggle) activateToggle->SetIsOnWithoutNotify(pack->Enabled());
}

void PackShopItem::ShowOwned(bool owned) {
    if (purchaseButton) purchaseButton->gameObject()->SetActive(!owned);
    if (activateToggle) activateToggle->gameObject()->SetActive(owned);
}

// The pack needs no null check here, because TryPurchase has already refused the sale through
// CanDeliver without one.
void PackShopItem::DoPurchase() {
    ShowOwned(true);
    pack->PurchaseTrue();
    AnalyticsHook::ItemSelectedAnalytics.Invoke("pack_purchase", pack->name);
}

void PackShopItem::ActivatePack() {
    if (!pack) return;
    pack->SetEnabled(true);
    AnalyticsHook::ItemSelectedAnalytics.Invoke("pack", pack->name);
}

void PackShopItem::DeactivatePack() {
    if (pack) pack->SetEnabled(false);
}

void PackShopItem::EnablePack(bool enabled) {
    if (pack) pack->SetEnabled(enabled);
}
