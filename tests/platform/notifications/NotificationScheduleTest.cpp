/*
 * Tests reminders that must survive between launches of the game: scheduling, replacing,
 * cancelling, delivery and recovery from a damaged file. Time is the fixture's now, which the
 * tests move by hand, and the desktop is a fake that records what it is asked to show and close.
 * Several schedule objects work on one file, so what one writes the next must find. A typical test
 * schedules, moves now, calls DeliverDue on the same or a new object, and compares the count, the
 * status and the fake's records.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/TempDataFolder.h"
#include "platform/notifications/NotificationSchedule.h"

namespace {

using platform::Notification;
using platform::NotificationSchedule;
using platform::NotificationStatus;

constexpr const char* kChannel = "channel_id";
const engine::DateTime kStart(2026, 12, 24, 10, 0, 0, engine::DateTimeKind::Utc);

// A desktop that shows everything, or refuses everything when it has no service.
class FakeDesktop final : public platform::IDesktopNotifier {
public:
    // When false, Show gives a reason and no id, and records nothing.
    bool present = true;
    std::vector<std::string> shown;
    std::vector<uint32_t> closed;

    std::optional<uint32_t> Show(const std::string& title, const std::string&, std::string& why) override {
        if (!present) {
            why = "no desktop notification service";
            return std::nullopt;
        }
        shown.push_back(title);
        // The title is already in the list, so the first id is 101 and the second 102.
        return static_cast<uint32_t>(100 + shown.size());
    }
    void Close(uint32_t desktopId) override { closed.push_back(desktopId); }
};

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Members are built in the order they are declared: the data folder, the clock and the desktop
// exist before the schedule that uses them, and outlive it.
class NotificationScheduleTest : public ::testing::Test {
protected:
    NotificationScheduleTest() {
        // Needed by nearly every test, because sending on an unregistered channel schedules
        // nothing.
        schedule.RegisterNotificationChannel({kChannel, "Default Channel", "Generic", {}});
    }

    // Counts from now at the moment of the call, so a test that has moved the clock gets a fire
    // time reckoned from the new time.
    Notification In(double hours, const std::string& title = "Come back") const {
        return {title, "body", now.AddHours(hours)};
    }
    // Each launch of the game is a new schedule object over the same file.
    NotificationSchedule Relaunch() {
        // The clock reads the fixture's now on each call, so moving it later also affects objects
        // made earlier. Apart from the file, only the clock and the desktop are shared between
        // launches.
        return NotificationSchedule([this] { return now; }, &desktop);
    }

    engine::test::TempDataFolder data;
    engine::DateTime now = kStart;
    FakeDesktop desktop;
    NotificationSchedule schedule{[this] { return now; }, &desktop};
};

TEST_F(NotificationScheduleTest, ReschedulingReplacesCancellingRemovesAndStatusComesFromTheFile) {
    struct Case {
        const char* label;
        // Gets the schedule and the fixture's own now by reference; moving the clock in a step
        // therefore also moves what In() counts from.
        std::function<void(NotificationSchedule&, engine::DateTime&)> steps;
        NotificationStatus expected;
        int dueAtTheEnd;  // what a delivery two days on shows
    };
    const std::vector<Case> cases = {
        {"sent", [this](NotificationSchedule& s, auto&) { s.SendNotification(In(1), kChannel, 7); },
         NotificationStatus::Scheduled, 1},
        {"sent twice under one id",
         [this](NotificationSchedule& s, auto&) {
             s.SendNotification(In(1, "first"), kChannel, 7);
             s.SendNotification(In(2, "second"), kChannel, 7);
         },
         NotificationStatus::Scheduled, 1},
        {"updated while scheduled",
         [this](NotificationSchedule& s, auto&) {
             // The update takes the place of the first entry under id 7: one reminder is shown in
             // the end, not two.
             s.SendNotification(In(1, "first"), kChannel, 7);
             s.UpdateScheduledNotification(7, In(3, "second"), kChannel);
         },
         NotificationStatus::Scheduled, 1},
        {"cancelled",
         [this](NotificationSchedule& s, auto&) {
             s.SendNotification(In(1), kChannel, 7);
             s.CancelNotification(7);
         },
         NotificationStatus::Unknown, 0},
        {"never sent", [](NotificationSchedule&, auto&) {}, NotificationStatus::Unknown, 0},
        {"on a channel nobody registered",
         [this](NotificationSchedule& s, auto&) { s.SendNotification(In(1), "other", 7); },
         NotificationStatus::Unknown, 0},
        {"delivered",
         [this](NotificationSchedule& s, engine::DateTime& clock) {
             s.SendNotification(In(1), kChannel, 7);
             clock = clock.AddHours(2);
             s.DeliverDue();
         },
         NotificationStatus::Delivered, 0},
        {"delivered, then an update asked for",
         [this](NotificationSchedule& s, engine::DateTime& clock) {
             // Delivered at hour 2, after which the update asks for hour 7. An update does not
             // bring a delivered entry back, so two days on nothing more is shown.
             s.SendNotification(In(1), kChannel, 7);
             clock = clock.AddHours(2);
             s.DeliverDue();
             s.UpdateScheduledNotification(7, In(5), kChannel);
         },
         NotificationStatus::Delivered, 0},
        {"delivered, then sent again",
         [this](NotificationSchedule& s, engine::DateTime& clock) {
             // Unlike an update, a new send does revive the id: at hour 2 it is scheduled for hour
             // 3, and the delivery two days on shows it a second time.
             s.SendNotification(In(1), kChannel, 7);
             clock = clock.AddHours(2);
             s.DeliverDue();
             s.SendNotification(In(1), kChannel, 7);
         },
         NotificationStatus::Scheduled, 1},
    };
    for (const Case& c : cases) {
        // Each case starts without the entries of the one before. The channel goes with the file,
        // which is why it is registered again below.
        std::filesystem::remove(NotificationSchedule::Path());
        now = kStart;
        NotificationSchedule s = Relaunch();
        s.RegisterNotificationChannel({kChannel, "Default Channel", "Generic", {}});
        c.steps(s, now);
        // Asked of a new object, so the answer can come only from the file and not from what s
        // remembers.
        EXPECT_EQ(Relaunch().CheckScheduledNotificationStatus(7), c.expected) << c.label;
        // The fake desktop is shared by all cases and its list keeps growing, so only the
        // difference is compared.
        const size_t shownBefore = desktop.shown.size();
        now = now.AddDays(2);
        EXPECT_EQ(Relaunch().DeliverDue(), c.dueAtTheEnd) << c.label;
        ASSERT_EQ(desktop.shown.size(), shownBefore + c.dueAtTheEnd) << c.label;
        // After the last delivery an id is either still unknown or delivered; none may be left
        // scheduled.
        EXPECT_EQ(Relaunch().CheckScheduledNotificationStatus(7), c.expected == NotificationStatus::Unknown
                                                                      ? NotificationStatus::Unknown
                                                                      : NotificationStatus::Delivered)
            << c.label;
    }
}

TEST_F(NotificationScheduleTest, TheLaterOfTwoSchedulesUnderOneIdIsTheOneThatFires) {
    schedule.SendNotification(In(1, "first"), kChannel, 7);
    schedule.SendNotification(In(5, "second"), kChannel, 7);
    // Hour 2 lies past the first fire time (hour 1) but before the second (hour 5), so a leftover
    // of the first would show itself here.
    now = kStart.AddHours(2);
    EXPECT_EQ(schedule.DeliverDue(), 0);  // the first time is gone with the first notification
    now = kStart.AddHours(6);
    EXPECT_EQ(schedule.DeliverDue(), 1);
    EXPECT_EQ(desktop.shown, std::vector<std::string>{"second"});
}

TEST_F(NotificationScheduleTest, TheLibraryChoosesIdsThatNoOtherNotificationHolds) {
    schedule.SendNotification(In(1), kChannel, 1);
    schedule.SendNotification(In(1), kChannel, 2);
    const int32_t a = schedule.SendNotification(In(1), kChannel);
    // This object registers no channel itself; it finds the channel, and the ids already taken, in
    // the file.
    const int32_t b = Relaunch().SendNotification(In(1), kChannel);
    EXPECT_GT(a, 2);
    EXPECT_GT(b, 2);
    EXPECT_NE(a, b);
    EXPECT_EQ(schedule.SendNotification(In(1), "other"), 0);  // nothing scheduled on an unknown channel
    now = now.AddHours(2);
    // Ids 1, 2, a and b. The last was sent through another object, so a living schedule must take
    // in what others wrote to the file.
    EXPECT_EQ(schedule.DeliverDue(), 4);
}

TEST_F(NotificationScheduleTest, ClearingTheShownOnesLeavesThePendingOnesAndTakesTheShownOffTheDesktop) {
    schedule.SendNotification(In(1, "shown"), kChannel, 1);
    schedule.SendNotification(In(10, "pending"), kChannel, 2);
    now = now.AddHours(2);
    ASSERT_EQ(schedule.DeliverDue(), 1);
    // The object that clears is not the one that showed the notification, so the desktop's id 101
    // must have been kept in the file along with the entry.
    Relaunch().CancelAllDisplayedNotifications();
    EXPECT_EQ(schedule.CheckScheduledNotificationStatus(1), NotificationStatus::Unknown);
    EXPECT_EQ(schedule.CheckScheduledNotificationStatus(2), NotificationStatus::Scheduled);
    EXPECT_EQ(desktop.closed, std::vector<uint32_t>{101});
}

TEST_F(NotificationScheduleTest, WithNoDesktopServiceADueNotificationIsLoggedOnceAndCountsAsDelivered) {
    desktop.present = false;
    schedule.SendNotification(In(1, "Your tower is waiting"), kChannel, 1);
    now = now.AddHours(2);
    engine::LogCapture log;
    // The notification counts as delivered although the desktop refused it. Otherwise each later
    // launch would find it due and log it again.
    EXPECT_EQ(Relaunch().DeliverDue(), 1);
    EXPECT_EQ(
        log.Count("is due but cannot be shown (no desktop notification service): \"Your tower is waiting\""),
        1);
    EXPECT_EQ(Relaunch().DeliverDue(), 0);
    EXPECT_EQ(Relaunch().DeliverDue(), 0);
    EXPECT_EQ(log.Count("cannot be shown"), 1);
    EXPECT_EQ(schedule.CheckScheduledNotificationStatus(1), NotificationStatus::Delivered);
    // Nothing is on show, so nothing is closed when it goes.
    schedule.CancelNotification(1);
    EXPECT_TRUE(desktop.closed.empty());
}

TEST_F(NotificationScheduleTest, AClockTurnedBackBetweenLaunchesNeitherDelaysNorRepeatsAReminder) {
    schedule.SendNotification(In(24, "tomorrow"), kChannel, 1);
    schedule.SendNotification(In(1, "soon"), kChannel, 2);
    now = kStart.AddHours(2);
    ASSERT_EQ(schedule.DeliverDue(), 1);  // "soon"

    // The next launch finds the clock thirty days back.
    now = kStart.AddDays(-30);
    engine::LogCapture log;
    // The clock is now behind the time of scheduling, so the 24-hour wait starts over from here
    // and ends 29 days before kStart. That new time has to be saved by this call: if every launch
    // began the wait afresh, the check at 25 hours would find nothing due.
    EXPECT_EQ(Relaunch().DeliverDue(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "the clock is behind the time notification 1 was scheduled at"));
    // It fires a day after the clock's new now, not a month and a day later; the delivered one stays
    // delivered.
    now = now.AddHours(23);
    // 23 hours into the new wait of 24, so not yet; two hours later it is due.
    EXPECT_EQ(Relaunch().DeliverDue(), 0);
    now = now.AddHours(2);
    EXPECT_EQ(Relaunch().DeliverDue(), 1);
    EXPECT_EQ(desktop.shown, (std::vector<std::string>{"soon", "tomorrow"}));
    // "soon" was delivered before the clock went back and must not come round again, even though
    // its old fire time lies ahead once more.
    EXPECT_EQ(Relaunch().DeliverDue(), 0);
}

TEST_F(NotificationScheduleTest, AClockRunAheadDeliversOnceAndARescheduleAtAnEarlierTimeStillReplaces) {
    schedule.SendNotification(In(24), kChannel, 1);
    // Far past the fire time, yet the reminder is shown once and not made up for each day missed.
    now = kStart.AddDays(400);
    EXPECT_EQ(Relaunch().DeliverDue(), 1);
    EXPECT_EQ(Relaunch().DeliverDue(), 0);
    // Back to the right time: the reminder is sent again and fires a day later.
    now = kStart;
    // The delivered entry was handled at a time that now lies 400 days ahead. The new one must
    // replace it all the same, as the later call wins and not the later time.
    schedule.SendNotification(In(24), kChannel, 1);
    EXPECT_EQ(schedule.CheckScheduledNotificationStatus(1), NotificationStatus::Scheduled);
    now = kStart.AddHours(25);
    EXPECT_EQ(Relaunch().DeliverDue(), 1);
    EXPECT_EQ(desktop.shown.size(), 2u);
}

TEST_F(NotificationScheduleTest, AnUnreadableScheduleIsSaidSoAndKeptUntilAChangeSetsItAside) {
    // Makes a real schedule file first, so that the truncated case is half of what the schedule
    // itself writes.
    const std::string valid = [&] {
        schedule.SendNotification(In(1), kChannel, 1);
        return FileText(NotificationSchedule::Path());
    }();
    // Ten thousand open brackets: the reader has to refuse such nesting instead of running out of
    // stack.
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += '[';
    // The cases go from bytes that are no JSON, through JSON of the wrong shape, to well-formed
    // entries with one bad value or a repeated id. The last is one byte over the size limit.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"not JSON", "notifications, please"},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"a list", "[1, 2, 3]"},
        {"no channels", R"({"notifications": []})"},
        {"an entry of the wrong shape", R"({"channels": [], "notifications": [{"id": "one"}]})"},
        {"a fire time that is no time",
         R"({"channels": [], "notifications": [{"id": 1, "channel": "c", "title": "t", "body": "b",
             "fireTime": "tomorrow", "scheduledAt": "2026-12-24T10:00:00Z", "status": "scheduled"}]})"},
        {"an unknown status",
         R"({"channels": [], "notifications": [{"id": 1, "channel": "c", "title": "t", "body": "b",
             "fireTime": "2026-12-24T10:00:00Z", "scheduledAt": "2026-12-24T10:00:00Z", "status": "lost"}]})"},
        {"two entries under one id",
         R"({"channels": [], "notifications": [
             {"id": 1, "channel": "c", "title": "t", "body": "b", "fireTime": "2026-12-24T10:00:00Z",
              "scheduledAt": "2026-12-24T10:00:00Z", "status": "scheduled"},
             {"id": 1, "channel": "c", "title": "t", "body": "b", "fireTime": "2026-12-24T10:00:00Z",
              "scheduledAt": "2026-12-24T10:00:00Z", "status": "scheduled"}]})"},
        {"nested too deep", deep},
        {"huge", std::string(NotificationSchedule::kMaxFileBytes + 1, ' ')},
    };
    const std::filesystem::path path = NotificationSchedule::Path();
    for (const auto& [label, bytes] : cases) {
        // The paths are gathered before anything is removed, because changing a folder while
        // iterating over it leaves open what the iterator sees. This also clears the copy set
        // aside by the case before.
        std::vector<std::filesystem::path> left;
        for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
            left.push_back(entry.path());
        for (const auto& file : left) std::filesystem::remove(file);
        { std::ofstream(path, std::ios::binary) << bytes; }
        // A day on, the reminder in the valid file would be due, so a delivery of 0 is owed to the
        // unreadable file and not to the hour.
        now = kStart.AddDays(1);
        engine::LogCapture log;
        NotificationSchedule launch = Relaunch();
        // Unavailable and not Unknown: with the file unreadable, nobody can tell whether the id is
        // in it.
        EXPECT_EQ(launch.CheckScheduledNotificationStatus(1), NotificationStatus::Unavailable) << label;
        EXPECT_EQ(launch.DeliverDue(), 0) << label;
        // Cancelling has nothing it can remove here, and it must not replace the damaged file with
        // an empty schedule.
        launch.CancelNotification(1);
        launch.CancelAllDisplayedNotifications();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is unreadable")) << label;
        EXPECT_EQ(FileText(path), bytes) << label << ": reading must leave the file as it is";

        // Scheduling starts a new schedule, with the old file kept beside it.
        launch.RegisterNotificationChannel({kChannel, "Default Channel", "Generic", {}});
        launch.SendNotification(In(1), kChannel, 1);
        // The old bytes must be kept whole under the new name, while the fresh file holds the new
        // entry for the next launch.
        EXPECT_EQ(FileText(path.string() + ".unreadable"), bytes) << label;
        EXPECT_EQ(Relaunch().CheckScheduledNotificationStatus(1), NotificationStatus::Scheduled) << label;
    }
}

}  // namespace
