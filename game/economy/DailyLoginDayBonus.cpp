/*
 * Pays out a day's currency and grants at most one theme. selectedTheme remembers the pick: once
 * it is owned ThemeToGrant returns null, so a second payout adds the currency again but does not
 * move on to the next theme.
 */
#include "game/economy/DailyLoginDayBonus.h"

#include "game/economy/CurrencyPurchaseObject.h"

void DailyLoginDayBonus::PayoutRewards() {
    for (const DailyRewardObject& reward : rewards)
        if (auto* currency = dynamic_cast<CurrencyPurchaseObject*>(reward.rewardType.get()))
            currency->AddCurrency(reward.amount);  // saturating; raises OnModify, so the ledger saves it
    if (BoolPurchaseObject* theme = ThemeToGrant()) {
        theme->purchased = true;
        theme->OnModify();
    }
}

BoolPurchaseObject* DailyLoginDayBonus::ThemeToGrant() {
    if (potentialThemes.empty() || (selectedTheme && selectedTheme->purchased)) return nullptr;
    for (const auto& theme : potentialThemes)
        if (theme && !theme->purchased) {
            selectedTheme = theme;
            return theme.get();
        }
    return nullptr;
}

std::string DailyLoginDayBonus::ThemeDescription() {
    if (BoolPurchaseObject* theme = ThemeToGrant()) return theme->description;
    // After the grant the picked theme is still the one described, not the next in the list.
    if (selectedTheme && selectedTheme->purchased) return selectedTheme->description;
    return {};
}

std::string DailyLoginDayBonus::ThemeIcon() {
    if (BoolPurchaseObject* theme = ThemeToGrant()) return theme->icon;
    if (selectedTheme && selectedTheme->purchased) return selectedTheme->icon;
    return potentialThemes.empty() || !potentialThemes.front() ? std::string() : potentialThemes.front()->icon;
}
