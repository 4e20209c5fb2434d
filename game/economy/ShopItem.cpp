#include "game/economy/ShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/ConfirmationScreen.h"

void ShopItem::Start() {
    if (priceText) SetText(price());
}

void ShopItem::OnEnable() {
    // A shared price: the label follows it.
    if (!currencyCost.useConstant && currencyCost.variable)
        priceListener = currencyCost.variable->OnChangeValue.Add([this](int32_t shared) { SetText(shared); }, this);
}

void ShopItem::OnDisable() {
    if (currencyCost.variable) currencyCost.variable->OnChangeValue.Remove(priceListener);
    priceListener = 0;
}

void ShopItem::SetText(int shownPrice) {
    if (priceText) priceText->text = std::to_string(shownPrice) + " gold";
}

void ShopItem::TryPurchase() {
    if (!CanDeliver() || price() < 0) {
        // A negative price would pay the player instead of charging.
        engine::Log::Error("ShopItem '" + gameObject()->name + "' cannot sell what it offers; nothing is spent");
        return;
    }
    if (!currency || !currency->Consume(price())) return;
    DoPurchase();
    onPurchase.Invoke();
}

void ShopItem::DisplayPopup() {
    if (!CanAfford() || !confimationPopup) return;
    // The entry may be gone by the time the player answers.
    const engine::Ref<ShopItem> self(this);
    confimationPopup->SetupConfirmation(
        popupMessage,
        [self] {
            if (self) self->TryPurchase();
        },
        nullptr);
}
