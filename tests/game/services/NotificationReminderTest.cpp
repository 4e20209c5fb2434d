/*
 * Runs the reminder component against a real NotificationSchedule and reads the result back from
 * the schedule's file. Launch plays an app start at a chosen moment, and StartScene then builds a
 * scene whose reminder sends its notification through MobileNotifications. Only and FireTime parse
 * the file, so the tests see what was stored and not what was asked for. The file lives in a
 * temporary data folder and carries over from one Launch to the next within a test, which is how
 * repeated starts meet an earlier reminder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "engine/storage/TempDataFolder.h"
#include "game/services/MobileNotifications.h"
#include "game/services/NotificationReminder.h"
#include "game/services/ReceiveDateTime.h"
#include "platform/notifications/NotificationSchedule.h"

namespace {

using platform::NotificationSchedule;
using platform::NotificationStatus;
using Velmora::LiveOps::ReceiveDateTime;
using Velmora::Notifications::MobileNotifications;
using Velmora::Notifications::NotificationReminder;
using DelayType = NotificationReminder::DelayType;

// The device clock the game believes, as a launch finds it; the system clock again afterwards.
class ReminderTest : public ::testing::Test {
protected:
    // The schedule must be installed before a scene starts, so each test begins with a launch
    // already done at start.
    ReminderTest() { Launch(start); }
    ~ReminderTest() override {
        MobileNotifications::SetClient(nullptr);
        ReceiveDateTime::SetDeviceClock(std::nullopt);
    }

    void Launch(engine::DateTime utc) {
        now = utc;
        ReceiveDateTime::SetDeviceClock(utc);
        // Detached first, because emplace destroys the schedule that the client pointer still
        // refers to.
        MobileNotifications::SetClient(nullptr);
        // The clock reads now through this at each call, so a test can move the schedule's time by
        // assigning now, without a new launch. The device clock, in contrast, is set only in
        // Launch.
        schedule.emplace([this] { return now; }, nullptr);
        MobileNotifications::SetClient(&*schedule);
    }
    // Starts a scene that holds one reminder, as each visit of the title does.
    void StartScene(DelayType type, uint32_t delay) {
        // The engine is local, so the scene goes away on return and the next call is a fresh
        // start. The fields are filled in before the one frame that runs the reminder.
        engine::Engine engine;
        auto* reminder = engine.activeScene().CreateObject("Reminder")->AddComponent<NotificationReminder>();
        reminder->title = "Come back";
        reminder->description = "The tower waits";
        reminder->id = 4;
        reminder->delay = delay;
        reminder->delayType = type;
        engine.Frame();
    }
    // The one notification of the file.
    engine::Json Only() const {
        const auto json =
            engine::ParseJson(engine::AtomicFile::Read(NotificationSchedule::Path(), 1 << 20).value_or(""));
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one. Text that does not parse yields an empty Json.
        EXPECT_TRUE(json && (*json)["notifications"].size() == 1);
        return json ? (*json)["notifications"][0] : engine::Json();
    }
    engine::DateTime FireTime() const {
        return engine::DateTime::Parse(Only()["fireTime"].get<std::string>()).value().ToUniversalTime();
    }

    // Declared ahead of schedule, so the folder exists before the first Launch and is removed only
    // after the schedule is destroyed. The same order keeps now alive for the schedule's clock.
    engine::test::TempDataFolder data;
    const engine::DateTime start{2027, 1, 31, 9, 30, 0, engine::DateTimeKind::Utc};
    engine::DateTime now;
    std::optional<NotificationSchedule> schedule;
};

TEST_F(ReminderTest, EachUnitMovesTheFireTimeByItsOwnAmount) {
    struct Case {
        DelayType type;
        uint32_t delay;
        engine::DateTime expected;
    };
    const engine::DateTime leapStart{2028, 1, 31, 9, 30, 0, engine::DateTimeKind::Utc};
    // Thirteen months from 31 January 2027 reach February 2028, a leap year, so the day is cut to
    // the 29th. The last three rows expect no shift at all: a delay of zero, and the raw unit
    // values 6 and -1, whose delay of 5 must not count.
    const std::vector<std::pair<engine::DateTime, Case>> cases = {
        {start, {DelayType::Seconds, 90, start.AddSeconds(90)}},
        {start, {DelayType::Minutes, 5, start.AddSeconds(300)}},
        {start, {DelayType::Hours, 30, start.AddSeconds(30 * 3600)}},
        {start, {DelayType::Days, 2, start.AddSeconds(2 * 86400)}},
        {start, {DelayType::Weeks, 3, start.AddSeconds(21 * 86400)}},
        // 31 January and one month: the last day of February.
        {start, {DelayType::Months, 1, engine::DateTime(2027, 2, 28, 9, 30, 0, engine::DateTimeKind::Utc)}},
        {leapStart,
         {DelayType::Months, 1, engine::DateTime(2028, 2, 29, 9, 30, 0, engine::DateTimeKind::Utc)}},
        {start, {DelayType::Months, 13, engine::DateTime(2028, 2, 29, 9, 30, 0, engine::DateTimeKind::Utc)}},
        {start, {DelayType::Days, 0, start}},
        {start, {static_cast<DelayType>(6), 5, start}},
        {start, {static_cast<DelayType>(-1), 5, start}},
    };
    // In UTC, so a daylight-saving change between now and the fire time cannot move the expectation.
    setenv("TZ", "UTC", 1);
    // The C library rereads TZ here; the second call after unsetenv gives later tests the usual
    // zone back.
    tzset();
    for (const auto& [launch, c] : cases) {
        // Every case uses id 4, so a file left by the previous case would make this start meet a
        // notification that is already there.
        std::filesystem::remove(NotificationSchedule::Path());
        Launch(launch);
        StartScene(c.type, c.delay);
        // The device clock runs on from the launch moment while the scene starts; a second is plenty.
        EXPECT_LT(std::abs((FireTime() - c.expected).TotalSeconds()), 1.0)
            << static_cast<int>(c.type) << " x " << c.delay << ": " << FireTime().ToString();
    }
    unsetenv("TZ");
    tzset();
}

TEST_F(ReminderTest, TwoStartsWithinTheDelayLeaveOnePendingReminderDueADelayAfterTheSecond) {
    StartScene(DelayType::Hours, 24);
    Launch(start.AddHours(5));
    StartScene(DelayType::Hours, 24);
    EXPECT_EQ(Only()["status"], "scheduled");
    EXPECT_LT(std::abs((FireTime() - start.AddHours(29)).TotalSeconds()), 1.0);
    // The first start asked for hour 24 and the second, five hours later, for hour 29. Hour 25
    // lies between them, so a leftover of the first reminder would be delivered here.
    now = start.AddHours(25);
    EXPECT_EQ(schedule->DeliverDue(), 0);
    now = start.AddHours(30);
    EXPECT_EQ(schedule->DeliverDue(), 1);
}

TEST_F(ReminderTest, AfterItWasDeliveredTheNextStartSendsAFreshOneUnderTheSameId) {
    StartScene(DelayType::Hours, 1);
    // Due at hour 1 and delivered at hour 2; the launch at hour 3 then has to set hour 4. Only
    // also fails if the delivered entry stays in the file beside the new one.
    now = start.AddHours(2);
    ASSERT_EQ(schedule->DeliverDue(), 1);
    ASSERT_EQ(schedule->CheckScheduledNotificationStatus(4), NotificationStatus::Delivered);
    Launch(start.AddHours(3));
    StartScene(DelayType::Hours, 1);
    EXPECT_EQ(Only()["id"], 4);
    EXPECT_EQ(Only()["status"], "scheduled");
    EXPECT_LT(std::abs((FireTime() - start.AddHours(4)).TotalSeconds()), 1.0);
}

}  // namespace
