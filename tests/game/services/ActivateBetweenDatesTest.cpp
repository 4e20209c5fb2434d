/*
 * Checks which objects ActivateBetweenDates shows on a given day: each entry whose weekly window
 * contains the date, or the default object when none does. The date comes from ReceiveDateTime,
 * whose device clock the fixture pins to a Wednesday. Build then loads a fresh scene with the
 * windows of the case, and the activator makes its choice as it wakes. The clock has to be set
 * before Build, because the choice is already made when the scene has loaded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/services/ActivateBetweenDates.h"
#include "game/services/ReceiveDateTime.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using Velmora::LiveOps::ActivateBetweenDates;
using Velmora::LiveOps::ReceiveDateTime;
using Velmora::LiveOps::RecurringTimeInterval;

namespace {
// The launch date, a Wednesday at noon local time.
const DateTime kLaunch = DateTime(2026, 12, 23, 12, 0, 0, DateTimeKind::Local);

// Both end days belong to the window, so the same day twice means that one day.
RecurringTimeInterval Days(DayOfWeek begin, DayOfWeek end) {
    RecurringTimeInterval interval;
    interval.SetWeeklyInterval(begin, end);
    return interval;
}

class ActivateBetweenDatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The launch time is kept in static state, so one left by an earlier test has to go before
        // the pinned clock can count.
        ReceiveDateTime::ForgetInitialiseTime();
        ReceiveDateTime::SetDeviceClock(kLaunch);
    }
    void TearDown() override {
        // Hands the clock back to the device, so the fixed date does not reach other tests.
        ReceiveDateTime::SetDeviceClock(std::nullopt);
        ReceiveDateTime::ForgetInitialiseTime();
    }

    // Loads a scene with one object per window and a default object, so the behaviour wakes once its
    // entries are set, as in a built scene.
    ActivateBetweenDates* Build(const std::vector<RecurringTimeInterval>& windows, bool withDefault = true) {
        // A test may call Build several times; without this, the indexes into objects_ would still
        // point at the entries of an earlier scene.
        objects_.clear();
        fallback_ = nullptr;
        ActivateBetweenDates* activator = nullptr;
        engine::SceneManager::Register("DatedObjectsTest", [&](engine::Scene& s) {
            activator = s.CreateObject("Dated")->AddComponent<ActivateBetweenDates>();
            for (size_t i = 0; i < windows.size(); ++i) {
                engine::GameObject* o = s.CreateObject("Entry" + std::to_string(i));
                objects_.push_back(o);
                activator->enableObjects.push_back({o, windows[i]});
            }
            if (withDefault) activator->defaultObject = fallback_ = s.CreateObject("Default");
        });
        // The load runs the builder at once, so activator, objects_ and fallback_ are filled in by
        // the time Build returns.
        EXPECT_TRUE(engine_.LoadSceneNow("DatedObjectsTest"));
        return activator;
    }

    engine::Engine engine_;
    std::vector<engine::GameObject*> objects_;
    engine::GameObject* fallback_ = nullptr;
};
}  // namespace

TEST_F(ActivateBetweenDatesTest, TakesItsDateFromTheLaunchTime) {
    ActivateBetweenDates* activator = Build({});
    // Only the day is compared, so the test does not depend on whether the noon of the launch is
    // kept.
    EXPECT_EQ(activator->CurrentDate().Date(), kLaunch.Date());
    EXPECT_EQ(activator->CurrentDate().Kind(), DateTimeKind::Local);
}

TEST_F(ActivateBetweenDatesTest, ShowsTheEntriesInsideTheirWindowsAndTheDefaultOnlyWhenNoneIs) {
    struct Case {
        const char* what;
        std::vector<RecurringTimeInterval> windows;
        std::vector<bool> shown;
        bool defaultShown;
    };
    // Seen from Wednesday, Friday to Monday runs over the weekend and leaves it out, while Tuesday
    // to Thursday holds it. Monday to Sunday is the whole week. With no entries at all, none is
    // inside and the default shows.
    const std::vector<Case> cases = {
        {"all outside",
         {Days(DayOfWeek::Friday, DayOfWeek::Monday), Days(DayOfWeek::Thursday, DayOfWeek::Thursday)},
         {false, false},
         true},
        {"one inside",
         {Days(DayOfWeek::Friday, DayOfWeek::Monday), Days(DayOfWeek::Tuesday, DayOfWeek::Thursday)},
         {false, true},
         false},
        {"both inside",
         {Days(DayOfWeek::Wednesday, DayOfWeek::Wednesday), Days(DayOfWeek::Monday, DayOfWeek::Sunday)},
         {true, true},
         false},
        {"no entries", {}, {}, true},
    };
    for (const Case& c : cases) {
        ActivateBetweenDates* activator = Build(c.windows);
        for (size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(objects_[i]->activeSelf(), c.shown[i]) << c.what << i;
        EXPECT_EQ(fallback_->activeSelf(), c.defaultShown) << c.what;

        // Called again it decides the same, against the same date.
        for (engine::GameObject* o : objects_) o->SetActive(!o->activeSelf());
        // Every entry was just flipped to the wrong state, so this call has to switch objects off
        // as well as on to pass.
        activator->UpdateObjectEnables();
        for (size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(objects_[i]->activeSelf(), c.shown[i]) << c.what << i;
    }
}

TEST_F(ActivateBetweenDatesTest, WorksWithoutADefaultObject) {
    // The default object stays null, and the entry inside its window must still be shown.
    Build({Days(DayOfWeek::Wednesday, DayOfWeek::Wednesday)}, false);
    EXPECT_TRUE(objects_[0]->activeSelf());
}
