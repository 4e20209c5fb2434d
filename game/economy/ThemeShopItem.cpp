/*
 * Sells a theme whose ownership is a flag in the first token, and swaps the buy button for an
 * activate button once it is owned. The base class charges before it calls DoPurchase. Activating
 * a theme greys its own button and frees those of the other entries under the same parent.
 */
#include "game/economy/ThemeShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/economy/BoolPurchaseObject.h"
#include "game/presentation/GameTheme.h"
#include "game/rules/AnalyticsHook.h"

namespace {
void SetShown(engine::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}
}  // namespace

bool ThemeShopItem::Owned() const {
    // An entry without a token counts as owned, so it shows the activate button from the start,
    // and CanDeliver refuses to sell it.
    if (token.empty()) return true;
    const auto* flag = dynamic_cast<const BoolPurchaseObject*>(token.front().get());
    return flag && flag->purchased;
}

bool ThemeShopItem::CanDeliver() const {
    return !token.empty() && dynamic_cast<BoolPurchaseObject*>(token.front().get());
}

void ThemeShopItem::Start() {
    ShopItem::Start();
    ShowOwned(Owned());
}

void ThemeShopItem::OnEnable() {
    using engine::PlayerPrefs;
    if (!activateButton || !theme || !PlayerPrefs::HasKey(GameTheme::activeThemeKey)) return;
    // The button is greyed when the stored name is this theme's, so the active theme cannot be
    // chosen again.
    activateButton->interactable = PlayerPrefs::GetString(GameTheme::activeThemeKey) != theme->name;
}

void ThemeShopItem::ShowOwned(bool owned) {
    SetShown(purchaseButton.get(), !owned);
    SetShown(activateButton.get(), owned);
}

void ThemeShopItem::DoPurchase() {
    ShowOwned(true);
    // The unchecked cast holds because CanDeliver tested the token's type before the payment.
    auto* flag = static_cast<BoolPurchaseObject*>(token.front().get());
    flag->PurchaseTrue();
    AnalyticsHook::ItemSelectedAnalytics.Invoke("theme_purchase", flag->name);
}

void ThemeShopItem::ActivateTheme() {
    if (theme) {
        theme->SetAsActiveTheme();
        AnalyticsHook::ItemSelectedAnalytics.Invoke("theme", theme->name);
    }
    if (activateButton) activateButton->interactable = false;
    engine::Transform* parent = transform()->parent();
    if (!parent) return;
    for (ThemeShopItem* other : parent->gameObject()->GetComponentsInChildren<ThemeShopItem>())
        if (other != this) other->DeactivateTheme();
}

void ThemeShopItem::DeactivateTheme() {
    if (activateButton) activateButton->interactable = true;
}
