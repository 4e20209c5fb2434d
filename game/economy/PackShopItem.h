#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/economy/ShopItem.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine
class IngredientPack;

// Sells an ingredient pack, then offers a switch that turns it on or off. Uses no tokens.
class PackShopItem : public ShopItem {
public:
    engine::Ref<engine::Button> purchaseButton;
    engine::Ref<engine::Toggle> activateToggle;
    std::shared_ptr<IngredientPack> pack;

    void ActivatePack();
    void DeactivatePack();
    // For the switch's value-changed event.
    void EnablePack(bool enabled);

protected:
    void Start() override;
    void DoPurchase() override;
    bool CanDeliver() const override { return pack != nullptr; }

private:
    void ShowOwned(bool owned);
};
