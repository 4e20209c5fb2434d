/*
 * Claims the save folders, delivers the reminders that are due and prints their number. `folders`
 * is declared before the notifier and the schedule, so it is destroyed after them and the data
 * folder stays locked throughout.
 */
#include "app/NotificationDelivery.h"

#include <cstdio>
#include <string>

#include "app/GameSetup.h"
#include "app/SaveFolders.h"
#include "engine/storage/Json.h"
#include "game/services/ReceiveDateTime.h"
#include "platform/notifications/DBusDesktopNotifier.h"
#include "platform/notifications/NotificationSchedule.h"

using Velmora::LiveOps::ReceiveDateTime;

int RunNotificationDelivery(const CommandLine& command, std::ostream& out) {
    std::string error;
    const std::unique_ptr<SaveFolders> folders = SaveFolders::Claim(command, error);
    if (!folders) {
        std::fprintf(stderr, "crumbtower: %s; no notification delivered\n", error.c_str());
        return 1;
    }
    ReceiveDateTime::SetDeviceClock(command.now);
    platform::DBusDesktopNotifier desktop(GameSetup::kAppName);
    platform::NotificationSchedule schedule([] { return ReceiveDateTime::DeviceUtcNow(); }, &desktop);
    engine::Json line;
    line["due"] = schedule.DeliverDue();
    out << line.dump() << std::endl;
    // The clock setting is shared by the process, so --now is dropped again here.
    ReceiveDateTime::SetDeviceClock(std::nullopt);
    return 0;
}
