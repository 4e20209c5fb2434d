#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/economy/ShopItem.h"

namespace engine {
class Button;
}
class GameTheme;

// Sells a theme (its owned flag is the first token), then offers a button that makes it the active one.
class ThemeShopItem : public ShopItem {
public:
    engine::Ref<engine::Button> purchaseButton;
    engine::Ref<engine::Button> activateButton;
    std::shared_ptr<GameTheme> theme;

    // Owned: the first token's flag is set, or there is no token at all.
    bool Owned() const;
    void ActivateTheme();
    void DeactivateTheme();

protected:
    void Start() override;
    // Replaces the price-following step: a theme's price label does not follow a shared price.
    void OnEnable() override;
    void DoPurchase() override;
    // The first token must be an owned-item asset.
    bool CanDeliver() const override;

private:
    void ShowOwned(bool owned);
};
