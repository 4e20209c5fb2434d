#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/CurrencyPurchaseObject.h"

// Shows a balance in a text label, capped as "99+" when limit is on.
class ShowCurrencyInText : public engine::Behaviour {
public:
    std::shared_ptr<CurrencyPurchaseObject> currency;
    engine::Ref<engine::TextLabel> text;
    bool limit = false;
    int32_t limitValue = 99;

    // The change handler; anything but a currency asset is ignored.
    void UpdateText(PurchaseObject* value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ListenerId changeListener = 0;
    std::shared_ptr<CurrencyPurchaseObject> subscribed;
};
