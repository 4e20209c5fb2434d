/*
 * Writes a balance into a label on enable and again whenever the currency reports a change.
 */
#include "game/economy/ShowCurrencyInText.h"

#include <string>

void ShowCurrencyInText::OnEnable() {
    if (!currency) return;
    // Remembered apart from currency, so OnDisable unsubscribes from the same asset even if
    // currency was reassigned meanwhile.
    subscribed = currency;
    changeListener = subscribed->OnChange.Add([this](PurchaseObject* changed) { UpdateText(changed); }, this);
    UpdateText(currency.get());
}

void ShowCurrencyInText::OnDisable() {
    if (subscribed) subscribed->OnChange.Remove(changeListener);
    subscribed.reset();
}

void ShowCurrencyInText::UpdateText(PurchaseObject* value) {
    const auto* balance = dynamic_cast<CurrencyPurchaseObject*>(value);
    if (!balance || !text) return;
    // With a limit of 99, a balance of 99 shows as 99 and 100 as 99+.
    text->text = limit && balance->count > limitValue ? std::to_string(limitValue) + "+"
                                                      : std::to_string(balance->count);
}
