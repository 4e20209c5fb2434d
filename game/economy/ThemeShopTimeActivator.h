#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/storage/DateTime.h"
#include "game/services/RecurringTimeInterval.h"

class ThemeShopItem;

// Shows seasonal theme entries only inside their recurring date windows, unless the player already owns the
// theme. Decided once, on the first frame, against the launch date (local network time) read when made.
class ThemeShopTimeActivator : public engine::Behaviour {
public:
    struct ThemeShopInterval {
        engine::Ref<ThemeShopItem> themeShopItem;
        Velmora::LiveOps::RecurringTimeInterval timeInterval;
    };

    std::vector<ThemeShopInterval> enableObjects;

    ThemeShopTimeActivator();
    engine::DateTime CurrentDate() const { return currentDate; }

protected:
    void Start() override;

private:
    engine::DateTime currentDate;
};
