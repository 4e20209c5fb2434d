#include "game/economy/ThemeShopTimeActivator.h"

#include "engine/core/GameObject.h"
#include "game/economy/ThemeShopItem.h"
#include "game/services/ReceiveDateTime.h"

ThemeShopTimeActivator::ThemeShopTimeActivator()
    : currentDate(Velmora::LiveOps::ReceiveDateTime::LocalInitialiseTime()) {}

void ThemeShopTimeActivator::Start() {
    for (const ThemeShopInterval& entry : enableObjects) {
        if (!entry.themeShopItem) continue;
        // The window first; ownership is read only outside it. An entry with no owned item counts as owned.
        const bool shown = entry.timeInterval.IsBetweenDates(currentDate) ||
                           (!entry.themeShopItem->token.empty() && entry.themeShopItem->Owned());
        entry.themeShopItem->gameObject()->SetActive(shown);
    }
}
