// The rating prompt's waiting periods over launches on set days.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/ScopedTimeZone.h"
#include "engine/storage/TempDataFolder.h"
#include "game/services/RateMePopUp.h"
#include "game/services/ReceiveDateTime.h"

using engine::DateTime;
using engine::PlayerPrefs;
using Velmora::LiveOps::ReceiveDateTime;

namespace {
class RateMe : public ::testing::Test {
protected:
    // The clock, the URL opener and the allowed addresses are static, so they would leak into the
    // next test if they were not reset here.
    ~RateMe() override {
        ReceiveDateTime::SetDeviceClock(std::nullopt);
        engine::Application::SetUrlOpener(nullptr);
        engine::Application::ForgetAllowedUrls();
    }

    // One enable of the prompt's object at `utc`: what it raised once the time has answered.
    std::string Visit(DateTime utc, bool debug = false) {
        ReceiveDateTime::SetDeviceClock(utc);
        // Neither event may fire, so the text is reset first; otherwise the answer of the previous
        // visit would be returned again.
        raised = "nothing";
        // The first visit builds the object with its link, handlers and debug flag set before
        // EndBuild. Later visits reuse it and switch it off and on, which gives a new enable while
        // the handlers stay wired.
        if (!object) {
            engine::Scene& scene = engine.activeScene();
            scene.BeginBuild();
            object = scene.CreateObject("RateMe");
            popUp = object->AddComponent<RateMePopUp>();
            popUp->androidStoreLink = "https://example.com/store";
            popUp->activationEvent.Wire([this] { raised = "prompt"; });
            popUp->nonActivationEvent.Wire([this] { raised = "already rated"; });
            popUp->debug = debug;
            scene.EndBuild();
        } else {
            object->SetActive(false);
            popUp->debug = debug;
            object->SetActive(true);
        }
        // The time may answer some frames after the enable. All sixty frames run, so "nothing"
        // means that no event came in that span.
        for (int i = 0; i < 60; ++i) engine.Frame();
        return raised;
    }
    static DateTime Day(int month, int day, int hour = 12) {
        return DateTime(2026, month, day, hour, 0, 0, engine::DateTimeKind::Utc);
    }

    engine::test::TempDataFolder folder;
    // Stored reminders are plain dates, so the zone is fixed to make the day boundaries agree with
    // the UTC moments from Day.
    engine::test::ScopedTimeZone zone{"UTC"};
    // Declared before the two references, so the engine is destroyed after them, and after folder,
    // so the data folder outlives it.
    engine::Engine engine;
    engine::Ref<engine::GameObject> object;
    engine::Ref<RateMePopUp> popUp;
    std::string raised;
};
}  // namespace

TEST_F(RateMe, NeverOnTheFirstVisitThenFromTheThirdDayCountedFromThatDaysStart) {
    struct Case {
        DateTime when;
        const char* raised;
    };
    EXPECT_EQ(Visit(Day(6, 15, 23)), "nothing") << "the first visit only stores the day";
    EXPECT_EQ(PlayerPrefs::GetString(RateMePopUp::nextRateMeReminderKey), "2026-06-15");
    EXPECT_EQ(PlayerPrefs::GetInt(RateMePopUp::appRatedKey, -1), 0);
    // The wait runs in calendar days, not in spans of 24 hours. From the 15th at 23:00, the 17th
    // at 23:00 is 48 hours away and too early, while midnight of the 18th, just one hour later, is
    // enough. The 25th prompts again because showing the prompt without an answer does not restart
    // the wait.
    for (const Case& c : {Case{Day(6, 16), "nothing"}, Case{Day(6, 17, 23), "nothing"}, Case{Day(6, 18, 0), "prompt"},
                          Case{Day(6, 25), "prompt"}}) {
        SCOPED_TRACE(c.when.ToString());
        EXPECT_EQ(Visit(c.when), c.raised);
    }
}

TEST_F(RateMe, RatedNeverAgainPostponedWaitsAnotherThreeDays) {
    Visit(Day(6, 1));
    ASSERT_EQ(Visit(Day(6, 10)), "prompt");
    ReceiveDateTime::SetDeviceClock(Day(6, 10));
    popUp->AppUnrated();
    // Postponing stores the current day as the new start, so the 12th is two days on and silent,
    // and the 13th prompts.
    EXPECT_EQ(PlayerPrefs::GetString(RateMePopUp::nextRateMeReminderKey), "2026-06-10");
    EXPECT_EQ(Visit(Day(6, 12)), "nothing");
    ASSERT_EQ(Visit(Day(6, 13)), "prompt");

    std::vector<std::string> opened;
    engine::Application::AllowUrl("https://example.com/store");
    // Stands in for the real opener and records the address, so no browser starts during the test.
    // Both it and the allowed address are in place before AppRated asks for the store.
    engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    popUp->AppRated();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/store"});
    // The visit in December shows that a rating has no expiry, unlike a postponement.
    for (DateTime when : {Day(6, 14), Day(12, 31)}) EXPECT_EQ(Visit(when), "already rated");
    EXPECT_EQ(Visit(Day(6, 14), true), "prompt") << "debug shows it every time";
}

TEST_F(RateMe, UnusableStoredEntriesAreSaidAndTheWaitStartsAgain) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. It runs after
        // the stored entries are deleted, so each case starts from its own entry alone.
        void (*store)();
        const char* raised;
        const char* logged;
    };
    // Year 1 is a valid date whose wait is long over, so it prompts. For 9999-12-30, three more
    // days would pass the end of year 9999, and the visit must still end quietly. A null message
    // means that the log is not checked. In the last case the reminder is 14 days old, so the
    // prompt proves that "yes" was not taken as a rating.
    for (const Case& c :
         {Case{"a reminder that is no date", [] { PlayerPrefs::SetString(RateMePopUp::nextRateMeReminderKey, "soon"); },
               "nothing", "nextRateMeReminder holds 'soon', which is not a date; the wait starts again today"},
          Case{"a reminder stored as a number", [] { PlayerPrefs::SetInt(RateMePopUp::nextRateMeReminderKey, 3); },
               "nothing", "nextRateMeReminder holds '3'"},
          Case{"a reminder in year 1",
               [] { PlayerPrefs::SetString(RateMePopUp::nextRateMeReminderKey, "0001-01-01"); }, "prompt", nullptr},
          Case{"a reminder in year 9999",
               [] { PlayerPrefs::SetString(RateMePopUp::nextRateMeReminderKey, "9999-12-30"); }, "nothing", nullptr},
          Case{"a rating stored as text",
               [] {
                   PlayerPrefs::SetString(RateMePopUp::appRatedKey, "yes");
                   PlayerPrefs::SetString(RateMePopUp::nextRateMeReminderKey, "2026-06-01");
               },
               "prompt", "appRated holds 'yes', not a number; taken as not rated"}}) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        c.store();
        // Starts after the entry is stored, so the messages it holds come from the visit.
        engine::LogCapture log;
        EXPECT_EQ(Visit(Day(6, 15)), c.raised);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged)) << c.logged;
        }
    }
    // Entries are deleted only at the start of a case, so those of the last one are still there to
    // check.
    EXPECT_EQ(PlayerPrefs::GetString(RateMePopUp::appRatedKey), "yes") << "a value it cannot use is left as it is";
}
