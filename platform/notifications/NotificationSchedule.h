#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/notifications/IDesktopNotifier.h"
#include "platform/notifications/INotificationsClient.h"

namespace platform {

// The local-notifications stand-in: channels and notifications kept in "notifications.json" in the data
// folder (written atomically), so a schedule outlives the process that made it. A separate run
// (DeliverDue) shows what has come due through the desktop's notification service.
//
// A file that cannot be read is never written over as it is: queries answer Unavailable, delivery shows
// nothing, and the first change sets the file aside (".unreadable", numbered after the first) before it
// starts a new schedule.
class NotificationSchedule final : public INotificationsClient {
public:
    // Far beyond any schedule of a game; a larger file is damage and is not read.
    static constexpr size_t kMaxFileBytes = 1024 * 1024;

    // `utcNow` is the clock fire times are compared with; `desktop` may be null (nothing can be shown).
    NotificationSchedule(std::function<engine::DateTime()> utcNow, IDesktopNotifier* desktop);

    // "notifications.json" in the data folder, read at each call.
    static std::filesystem::path Path();

    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    void CancelAllDisplayedNotifications() override;
    int32_t SendNotification(const Notification& notification, const std::string& channel) override;
    void SendNotification(const Notification& notification, const std::string& channel, int32_t id) override;
    NotificationStatus CheckScheduledNotificationStatus(int32_t id) override;
    void UpdateScheduledNotification(int32_t id, const Notification& notification,
                                     const std::string& channel) override;
    void CancelNotification(int32_t id) override;

    // Shows every scheduled notification whose fire time has passed and marks it delivered, so it is shown
    // (or, with no desktop service, logged) once. Returns how many came due.
    int DeliverDue();

private:
    struct Entry {
        int32_t id = 0;
        std::string channel, title, body;
        engine::DateTime fireTime, scheduledAt;  // both UTC
        NotificationStatus status = NotificationStatus::Scheduled;
        uint32_t desktopId = 0;  // what the desktop calls it while shown; 0 when not shown
    };
    struct Store {
        std::vector<NotificationChannel> channels;
        std::vector<Entry> entries;
        int32_t nextId = 1;
        Entry* Find(int32_t id);
        bool HasChannel(const std::string& id) const;
    };

    // Nullopt when the file is there but cannot be read (logged).
    std::optional<Store> Load() const;
    // The store a change starts from: an unreadable file is moved aside first, so nothing is lost.
    Store LoadForChange() const;
    bool Save(const Store& store) const;
    Entry MakeEntry(int32_t id, const Notification& notification, const std::string& channel) const;
    void TakeOffDesktop(const Entry& entry) const;
    // Puts a fire time that a clock turned back has pushed far out back to its delay from now.
    bool Rebase(Entry& entry, engine::DateTime now) const;

    std::function<engine::DateTime()> utcNow_;
    IDesktopNotifier* desktop_;
};

}  // namespace platform
