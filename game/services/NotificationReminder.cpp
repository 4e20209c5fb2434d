#include "game/services/NotificationReminder.h"

#include <limits>

#include "game/services/MobileNotifications.h"
#include "game/services/ReceiveDateTime.h"

namespace Velmora::Notifications {

void NotificationReminder::ScheduleNotification() {
    MobileNotifications::SendNotification(title, description, GetScheduleTime(), id);
}

engine::DateTime NotificationReminder::GetScheduleTime() const {
    // The device's clock, as the rest of the game believes it.
    const engine::DateTime now = LiveOps::ReceiveDateTime::DeviceUtcNow().ToLocalTime();
    const double amount = delay;
    switch (delayType) {
        case DelayType::Seconds:
            return now.AddSeconds(amount);
        case DelayType::Minutes:
            return now.AddMinutes(amount);
        case DelayType::Hours:
            return now.AddHours(amount);
        case DelayType::Days:
            return now.AddDays(amount);
        case DelayType::Weeks:
            return now.AddDays(7 * amount);
        case DelayType::Months:
            // Beyond int the month count is past any date there is; AddMonths then clamps and says so.
            return now.AddMonths(delay > static_cast<uint32_t>(std::numeric_limits<int>::max())
                                     ? std::numeric_limits<int>::max()
                                     : static_cast<int>(delay));
    }
    return now;
}

}  // namespace Velmora::Notifications
