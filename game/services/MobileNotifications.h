#pragma once
#include <cstdint>
#include <string>

#include "engine/storage/DateTime.h"
#include "platform/notifications/INotificationsClient.h"

namespace Velmora::Notifications {

// The game's one notification channel and its reminders, over the local-notifications library. The first
// use in a process registers the channel and clears the app's notifications still on show.
class MobileNotifications {
public:
    static constexpr const char* kChannelId = "channel_id";

    // The library the game speaks to; the app owns it. With none, nothing is scheduled. Setting one counts
    // as a new process: its first use sets it up again.
    static void SetClient(platform::INotificationsClient* client);

    // The library chooses the id.
    static void SendNotification(const std::string& title, const std::string& text,
                                 engine::DateTime fireTime);
    // A notification under this id that is still to fire is replaced; otherwise a new one is sent.
    static void SendNotification(const std::string& title, const std::string& text, engine::DateTime fireTime,
                                 int32_t notificationId);
    // Pending or shown.
    static void CancelNotification(int32_t notificationId);

private:
    // The client once it is set up; null when there is none.
    static platform::INotificationsClient* Library();

    static inline platform::INotificationsClient* client = nullptr;
    static inline bool setUp = false;
};

}  // namespace Velmora::Notifications
