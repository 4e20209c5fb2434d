#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/storage/DateTime.h"

namespace Velmora::Notifications {

// Each start of its scene moves one reminder, under a fixed id, to `delay` from now, so the player hears
// from the game only after staying away that long.
class NotificationReminder : public engine::Behaviour {
public:
    enum class DelayType { Seconds = 0, Minutes = 1, Hours = 2, Days = 3, Weeks = 4, Months = 5 };

    std::string title;
    std::string description;
    int32_t id = 0;
    uint32_t delay = 0;
    DelayType delayType = DelayType::Seconds;

    void ScheduleNotification();

protected:
    void Start() override { ScheduleNotification(); }

private:
    engine::DateTime GetScheduleTime() const;
};

}  // namespace Velmora::Notifications
