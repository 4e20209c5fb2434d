#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine
class ShopItem;

// Shows whether a shop entry can be paid for now: its buy button is greyed and its price turns red while
// the balance is below the price, and both follow every change of the balance.
class ShopEntryAffordability : public engine::Behaviour {
public:
    engine::Ref<ShopItem> item;
    engine::Ref<engine::Button> buyButton;

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ListenerId balanceListener = 0;
};
