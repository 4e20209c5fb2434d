/*
 * Sends, replaces and cancels local notifications through a client kept in static state. The
 * public calls other than SetClient get it from Library(), which does the one-time setup before
 * handing it over, so no notification is sent before its channel is registered. Without a client
 * they do nothing.
 */
#include "game/services/MobileNotifications.h"

namespace Velmora::Notifications {

void MobileNotifications::SetClient(platform::INotificationsClient* value) {
    client = value;
    // Cleared even if the same client is set again, so the next use repeats the setup.
    setUp = false;
}

platform::INotificationsClient* MobileNotifications::Library() {
    // The flag is raised only when a client exists, so calls made before SetClient do not use up
    // the setup.
    if (client && !setUp) {
        setUp = true;
        client->RegisterNotificationChannel({kChannelId, "Default Channel", "Generic Notifications",
                                             platform::NotificationImportance::Default});
        client->CancelAllDisplayedNotifications();
    }
    return client;
}

void MobileNotifications::SendNotification(const std::string& title, const std::string& text,
                                           engine::DateTime fireTime) {
    if (platform::INotificationsClient* library = Library())
        library->SendNotification({title, text, fireTime}, kChannelId);
}

void MobileNotifications::SendNotification(const std::string& title, const std::string& text,
                                           engine::DateTime fireTime, int32_t notificationId) {
    platform::INotificationsClient* library = Library();
    if (!library) return;
    const platform::Notification notification{title, text, fireTime};
    if (library->CheckScheduledNotificationStatus(notificationId) == platform::NotificationStatus::Scheduled)
        library->UpdateScheduledNotification(notificationId, notification, kChannelId);
    else
        library->SendNotification(notification, kChannelId, notificationId);
}

void MobileNotifications::CancelNotification(int32_t notificationId) {
    if (platform::INotificationsClient* library = Library()) library->CancelNotification(notificationId);
}

}  // namespace Velmora::Notifications
