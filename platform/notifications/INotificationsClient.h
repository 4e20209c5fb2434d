#pragma once
#include <cstdint>
#include <string>

#include "engine/storage/DateTime.h"

namespace platform {

enum class NotificationImportance { None, Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

// What is shown: a title, a body and when (a local or UTC moment).
struct Notification {
    std::string title;
    std::string text;
    engine::DateTime fireTime;
};

// What the library knows of an id: still to fire, fired (and maybe still on show), never heard of, or it
// cannot tell (its store is unreadable).
enum class NotificationStatus { Scheduled, Delivered, Unknown, Unavailable };

// The local-notifications library as the game uses it. Every call answers at once from the library's own
// store; nothing is reported later.
class INotificationsClient {
public:
    virtual ~INotificationsClient() = default;
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    // Takes every notification of the app off the desktop and forgets it.
    virtual void CancelAllDisplayedNotifications() = 0;
    // The id the library chose; 0 when nothing was scheduled.
    virtual int32_t SendNotification(const Notification& notification, const std::string& channel) = 0;
    virtual void SendNotification(const Notification& notification, const std::string& channel,
                                  int32_t id) = 0;
    virtual NotificationStatus CheckScheduledNotificationStatus(int32_t id) = 0;
    virtual void UpdateScheduledNotification(int32_t id, const Notification& notification,
                                             const std::string& channel) = 0;
    virtual void CancelNotification(int32_t id) = 0;
};

}  // namespace platform
