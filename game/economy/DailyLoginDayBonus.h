#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/economy/BoolPurchaseObject.h"
#include "game/economy/DailyRewardObject.h"

// What one day of the login run pays: its rewards, and possibly a theme the player does not own yet.
// Shared by the panel's buttons as a designer asset.
class DailyLoginDayBonus {
public:
    std::string name;  // the asset's own name, for log lines
    std::vector<DailyRewardObject> rewards;
    // In order of preference: the first one not yet owned is the one granted.
    std::vector<std::shared_ptr<BoolPurchaseObject>> potentialThemes;
    std::string bonusIcon;

    // Adds every balance reward to its asset, then grants the theme (once: a second payout finds it owned).
    void PayoutRewards();
    // The theme this day would grant now; empty text and the first theme's icon when every one is owned.
    std::string ThemeDescription();
    std::string ThemeIcon();

private:
    // Picks the first potential theme not owned when the picked one is missing or owned; null when the
    // picked one is owned or every one is.
    BoolPurchaseObject* ThemeToGrant();

    // Picked again from the owned flags after each launch, so it lives only for the run.
    std::shared_ptr<BoolPurchaseObject> selectedTheme;
};
