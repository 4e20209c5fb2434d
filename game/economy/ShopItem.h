#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "game/economy/CurrencyPurchaseObject.h"
#include "game/foundation/IntReference.h"

namespace engine {
class TextLabel;
}
class ConfirmationScreen;

// One entry of the shop: what it costs in which currency, and what it delivers once paid for.
class ShopItem : public engine::Behaviour {
public:
    std::shared_ptr<CurrencyPurchaseObject> currency;
    IntReference currencyCost;
    std::vector<std::shared_ptr<PurchaseObject>> token;
    engine::DesignerEvent<> onPurchase;
    engine::Ref<engine::TextLabel> priceText;
    engine::Ref<ConfirmationScreen> confimationPopup;
    std::string popupMessage;

    int price() const { return currencyCost.Value(); }
    bool CanAfford() const { return currency && currency->count >= price(); }

    // Pays and delivers; without enough coins nothing happens.
    virtual void TryPurchase();
    // Asks first, through the popup, when the price is affordable.
    void DisplayPopup();
    void SetText(int shownPrice);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void DoPurchase() = 0;
    // Whether this entry's data lets it deliver. An entry that cannot is refused before the coins are
    // taken, with an error naming it.
    virtual bool CanDeliver() const = 0;

private:
    engine::ListenerId priceListener = 0;
};
