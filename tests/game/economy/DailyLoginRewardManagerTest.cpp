// The daily login panel as the title builds it, with the game's own 28 days, driven by a set clock.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/ContentPaths.h"
#include "content/DailyLoginPanel.h"
#include "content/DailyLoginRun.h"
#include "content/MenuBackdrop.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/ScopedTimeZone.h"
#include "engine/storage/TempDataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/ads/AdManager.h"
#include "game/ads/ScriptedAdSdk.h"
#include "game/economy/DailyLoginRewardManager.h"
#include "game/services/ReceiveDateTime.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::PlayerPrefs;
using Offer = DailyLoginRewardManager::Offer;
using Velmora::LiveOps::ReceiveDateTime;

namespace {
constexpr const char* kStreak = DailyLoginRewardManager::currentLoginStreakKey;
constexpr const char* kLast = DailyLoginRewardManager::lastDayOfBonusKey;

DateTime Utc(int y, int mo, int d, int h = 12) { return DateTime(y, mo, d, h, 0, 0, DateTimeKind::Utc); }

// Holds what a player keeps between launches (wallet, run, stored entries), while each Launch
// builds a new panel on top of it. A test that launches several times has to clear the stored
// entries and read the coin balance afresh, because the wallet carries over.
class DailyPanel : public ::testing::Test {
protected:
    void SetUp() override {
        // The wallet comes first because the run is loaded against it. The coins and themes a day
        // pays out are the wallet's own, which is how the tests see a payout.
        auto loaded = WalletData::Load(ContentDataDir() / "wallet.json");
        ASSERT_TRUE(loaded);
        wallet = std::move(*loaded);
        std::string error;
        run = DailyLoginRun::Load(ContentDataDir() / "daily.json", wallet, error);
        ASSERT_TRUE(run) << error;
        engine::SceneManager::Register("DailyPanelTest",
                                       [this](engine::Scene& s) { AddDailyLoginPanel(s, AddMenuBackdrop(s), *run); });
    }
    // The device clock is shared by the whole process, so it is handed back here; otherwise a
    // later test would run on this test's date.
    void TearDown() override { ReceiveDateTime::SetDeviceClock(std::nullopt); }

    // A launch of the title at `utcNow`: the panel decides once the time answers, and lays out its week.
    DailyLoginRewardManager* Launch(DateTime utcNow) {
        ReceiveDateTime::SetDeviceClock(utcNow);
        EXPECT_TRUE(engine.LoadSceneNow("DailyPanelTest"));
        for (engine::GameObject* o : engine.activeScene().AllObjects())
            if (auto* m = o->GetComponent<DailyLoginRewardManager>()) manager = m;
        // The decision waits for an answer about the time, so frames run until the offer leaves
        // Deciding. The limit of 600 turns an answer that never comes into a failed check instead
        // of a hang, and the three extra frames let the panel lay itself out.
        for (int i = 0; i < 600 && manager && manager->offer() == Offer::Deciding; ++i) engine.Frame();
        engine.RunFrames(3);
        return manager.get();
    }
    int Coins() const { return wallet.Currency("Coins")->count; }
    std::string Text(const engine::Ref<engine::TextLabel>& label) const { return label ? label->text : "<none>"; }
    // How many markers of each kind lie on the day buttons.
    int Markers(const char* name) const {
        int n = 0;
        // A marker that is being removed can still hang under its button until the removal is
        // carried out, so it is left out of the count.
        for (const auto& button : manager->dayButtons)
            for (engine::Transform* child : button->transform()->children())
                if (child->gameObject()->name == name && !child->gameObject()->IsDestroyPending()) ++n;
        return n;
    }
    engine::GameObject* Screen() const { return engine::GameObject::Find("DailyRewardScreen"); }

    // Members are built in this order and destroyed in reverse, so the data folder and the time
    // zone are in place before the engine starts and outlast it. With the zone at UTC, local days
    // and UTC days agree unless a test sets another zone.
    engine::test::TempDataFolder folder;
    engine::test::ScopedTimeZone zone{"UTC"};
    WalletData wallet;
    std::optional<DailyLoginRun> run;
    engine::Engine engine;
    engine::Ref<DailyLoginRewardManager> manager;
};
}  // namespace

// Each row seeds the stored entries, launches at noon on 15 June and checks both the offer and
// what is stored afterwards. The stored streak counts booked days while the index counts from 0,
// so a streak of 1 booked yesterday offers index 1 and stores 2. A streak that cannot go on offers
// index 0 and stores 1.
TEST_F(DailyPanel, WhatEachStoredStateOffersTodayAndWhatItStores) {
    struct Case {
        const char* name;
        std::optional<std::string> last;  // stored "lastDayOfBonus"
        std::optional<int> streak;        // stored "currentLoginStreak"
        Offer offer;
        int today;          // the offered day's index
        int streakAfter;    // -1: not stored
        const char* notice;  // what the panel says about the run
        const char* logged;  // a line the log must hold, or null
    };
    const DateTime now = Utc(2026, 6, 15);
    // With a usable streak, a booking on the 14th continues the run, one on the 15th or 16th
    // leaves nothing to claim today, and one on the 13th restarts it. A date one day ahead keeps
    // the streak of 4, as the clock may just have been set back. A date in year 9999 would block
    // the offer for good if treated the same way, so it starts a new run.
    const std::vector<Case> cases = {
        {"first launch", std::nullopt, std::nullopt, Offer::Offered, 0, 1, "", nullptr},
        {"the next day", "2026-06-14T20:00:00.0000000Z", 1, Offer::Offered, 1, 2, "", nullptr},
        {"day 28 of the run", "2026-06-14T08:00:00.0000000Z", 27, Offer::Offered, 27, 28, "", nullptr},
        {"already booked today", "2026-06-15T01:00:00.0000000Z", 4, Offer::NotToday, -1, 4, "", nullptr},
        {"the clock went back a day", "2026-06-16T09:00:00.0000000Z", 4, Offer::NotToday, -1, 4, "", nullptr},
        {"a missed day", "2026-06-13T12:00:00.0000000Z", 5, Offer::Offered, 0, 1,
         "You missed a day, so the run starts again at day 1.", "the run starts again at day 1"},
        {"the run is complete", "2026-06-14T12:00:00.0000000Z", 28, Offer::Offered, 0, 1,
         "You finished the run! A new one starts today.", "the run is complete"},
        {"a booked day in year 1", "0001-01-01T00:00:00.0000000Z", 3, Offer::Offered, 0, 1,
         "You missed a day, so the run starts again at day 1.", "booked on 0001-01-01"},
        {"a booked day in year 9999", "9999-12-31T00:00:00.0000000Z", 3, Offer::Offered, 0, 1, "",
         "lies days ahead of today"},
        {"a booked day that is no date", "last tuesday", 3, Offer::Offered, 0, 1, "",
         "holds 'last tuesday', which is not a date and time"},
        {"a streak of -5", "2026-06-14T12:00:00.0000000Z", -5, Offer::Offered, 0, 1, "",
         "currentLoginStreak is -5, outside the run"},
        {"a streak of 10,000", "2026-06-14T12:00:00.0000000Z", 10000, Offer::Offered, 0, 1, "",
         "currentLoginStreak is 10000, outside the run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        if (c.last) PlayerPrefs::SetString(kLast, *c.last);
        if (c.streak) PlayerPrefs::SetInt(kStreak, *c.streak);
        engine::LogCapture log;
        DailyLoginRewardManager* panel = Launch(now);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->offer(), c.offer);
        EXPECT_EQ(panel->TodayIndex(), c.today);
        EXPECT_EQ(PlayerPrefs::GetInt(kStreak, -1), c.streakAfter);
        if (c.offer == Offer::Offered) {
            EXPECT_TRUE(Screen()->activeInHierarchy()) << "the panel dropped down";
            EXPECT_EQ(Text(panel->runNoticeText), c.notice);
            // The clock runs on from the moment it was set.
            const std::optional<DateTime> booked = DateTime::Parse(PlayerPrefs::GetString(kLast));
            ASSERT_TRUE(booked);
            EXPECT_GE(*booked, now);
            EXPECT_EQ(booked->Date(), now.Date()) << "today is booked";
        } else {
            EXPECT_FALSE(panel->gameObject()->activeSelf()) << "the panel hides";
            // Every NotToday row has a stored date, so reading `c.last` is defined here. The
            // unchanged text shows that a refused day does not move the booking forward.
            EXPECT_EQ(PlayerPrefs::GetString(kLast), *c.last) << "nothing is stored";
        }
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        }
    }
}

// In each row the other entry is valid, so the wrong type alone causes the restart. A streak of 7
// stored as a number and booked yesterday would go on at index 7; stored as text it leads to index
// 0 and a new streak of 1. The old value stays readable as text under a second key.
TEST_F(DailyPanel, StoredEntriesOfTheWrongTypeStartAFreshRunAndAreKeptAside) {
    struct Case {
        const char* name;
        void (*store)();
        const char* aside;  // the key that keeps the old value
        const char* kept;
        const char* logged;
    };
    for (const Case& c : {Case{"a streak stored as text",
                               [] {
                                   PlayerPrefs::SetString(kStreak, "7");
                                   PlayerPrefs::SetString(kLast, "2026-06-14T12:00:00.0000000Z");
                               },
                               "currentLoginStreak.unreadable", "7", "holds '7', not a whole number"},
                          Case{"a booked day stored as a number",
                               [] {
                                   PlayerPrefs::SetInt(kStreak, 6);
                                   PlayerPrefs::SetInt(kLast, 20260614);
                               },
                               "lastDayOfBonus.unreadable", "20260614", "which is not a date and time"},
                          Case{"a streak stored as a float",
                               [] {
                                   PlayerPrefs::SetFloat(kStreak, 2.5f);
                                   PlayerPrefs::SetString(kLast, "2026-06-14T12:00:00.0000000Z");
                               },
                               "currentLoginStreak.unreadable", "2.5", "not a whole number"}}) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        c.store();
        engine::LogCapture log;
        DailyLoginRewardManager* panel = Launch(Utc(2026, 6, 15));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->offer(), Offer::Offered);
        EXPECT_EQ(panel->TodayIndex(), 0);
        EXPECT_EQ(PlayerPrefs::GetInt(kStreak, -1), 1);
        EXPECT_EQ(PlayerPrefs::GetString(c.aside), c.kept) << "what was stored is kept aside";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged));
    }
}

// By UTC the booking at 02:00 and the launch at 18:00 both fall on the 16th, which would leave
// nothing to offer. In local time they fall on two neighbouring days, so the run goes on at index
// 3.
TEST_F(DailyPanel, DaysAreComparedInThePlayersOwnCalendar) {
    // Eight hours behind UTC: booked on the 15th at 18:00 local (the 16th in UTC), back on the 16th at 10:00.
    engine::test::ScopedTimeZone behind("XST+8");
    PlayerPrefs::SetString(kLast, "2026-06-16T02:00:00.0000000Z");
    PlayerPrefs::SetInt(kStreak, 3);
    DailyLoginRewardManager* panel = Launch(Utc(2026, 6, 16, 18));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->offer(), Offer::Offered) << "the next local day is offered";
    EXPECT_EQ(panel->TodayIndex(), 3);
}

// The texts and the week follow from the days booked before today. The countdown is 28 minus the
// streak, so 6 gives 22 and 27 gives 1. The week is the streak divided by 7, rounded down, so 6
// stays in week 0 and 7 opens week 1.
TEST_F(DailyPanel, TheButtonsHeadingCountdownAndWeekFollowTheStreak) {
    struct Case {
        int streak;  // days booked before today
        const char* heading;
        const char* countdown;
        int week;  // the toggle that is on
    };
    for (const Case& c :
         {Case{0, "<u><b>Welcome to Crumbtower!</u></b>", "You are 28 days away from the space theme", 0},
          Case{1, "<u><b>Welcome Back! This is day 1</u></b>", "You are 27 days away from the space theme", 0},
          Case{6, "<u><b>Welcome Back! This is day 6</u></b>", "You are 22 days away from the space theme", 0},
          Case{7, "<u><b>Welcome Back! This is day 7</u></b>", "You are 21 days away from the space theme", 1},
          Case{27, "<u><b>Welcome Back! This is day 27</u></b>", "You are 1 days away from the space theme", 3}}) {
        SCOPED_TRACE(c.streak);
        PlayerPrefs::DeleteAll();
        if (c.streak > 0) {
            PlayerPrefs::SetInt(kStreak, c.streak);
            PlayerPrefs::SetString(kLast, "2026-06-14T12:00:00.0000000Z");
        }
        DailyLoginRewardManager* panel = Launch(Utc(2026, 6, 15));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Text(panel->rewardTextHeading), c.heading);
        EXPECT_EQ(Text(panel->finalRewardText), c.countdown);
        EXPECT_EQ(panel->finalRewardImage->picture, "ShopThemeSpace");
        EXPECT_EQ(panel->finalRewardImage->color.a, 1);
        // Today's index equals the streak, so exactly one button accepts a tap: the claimed days
        // before it and the future days after it are both locked.
        for (size_t i = 0; i < panel->dayButtons.size(); ++i)
            EXPECT_EQ(panel->dayButtons[i]->interactable, static_cast<int>(i) == c.streak) << "button " << i;
        EXPECT_EQ(Markers("ClaimedMarker"), c.streak);
        EXPECT_EQ(Markers("ClaimMarker"), 1);
        for (size_t w = 0; w < panel->weekButtons.size(); ++w)
            EXPECT_EQ(panel->weekButtons[w]->isOn(), static_cast<int>(w) == c.week) << "week " << w;
        const auto* amount = panel->dayButtons[0]->gameObject()->GetComponentInChildren<engine::TextLabel>(true);
        EXPECT_EQ(amount->text, "x 20");
    }
}

// A streak of 27 puts the launch on the last day, index 27. Both taps arrive with no frame between
// them, so the first has to close the claim at once, and 150 coins are paid, not 300. No frame
// runs before the checks either, so the marker, text and theme must change within the tap itself.
TEST_F(DailyPanel, TheClaimButtonPaysOnceAndTheLastDayThanksForTheRun) {
    PlayerPrefs::SetInt(kStreak, 27);
    PlayerPrefs::SetString(kLast, "2026-06-14T12:00:00.0000000Z");
    DailyLoginRewardManager* panel = Launch(Utc(2026, 6, 15));
    ASSERT_NE(panel, nullptr);
    const int coins = Coins();
    engine::Button* today = panel->dayButtons[27].get();
    today->onClick.Invoke();
    today->onClick.Invoke();  // a second tap
    EXPECT_EQ(Coins(), coins + 150);
    EXPECT_TRUE(wallet.OwnedItem("SpaceTheme")->purchased) << "day 28 grants the first theme not owned";
    EXPECT_FALSE(today->interactable);
    EXPECT_EQ(Markers("ClaimedMarker"), 28);
    EXPECT_TRUE(engine::GameObject::Find("DailyCollected")->activeInHierarchy()) << "rewardGivenEvents fired";
    EXPECT_EQ(Text(panel->finalRewardText), "Thank you! login for another 30 days for another theme!");
    EXPECT_EQ(panel->finalRewardImage->color.a, 0);
}

// Doubling adds one more payout of the day, and it does not matter whether the video or the claim
// comes first: 150 + 150 = 300 in each row. A second DoubleReward for the same day adds nothing,
// so two videos also end at 300, not 450.
TEST_F(DailyPanel, ADoubledRewardPaysTwiceWhateverTheOrderButOnlyOnceMore) {
    struct Case {
        const char* name;
        int doubles;        // videos watched
        bool beforeClaim;   // watched before the claim
    };
    for (const Case& c : {Case{"watched before the claim", 1, true}, Case{"watched after the claim", 1, false},
                          Case{"watched twice", 2, true}}) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        // The wallet outlives each case, so the themes are taken back here. Otherwise SpaceTheme
        // would already be owned and the next payout would go to BeachTheme.
        wallet.OwnedItem("SpaceTheme")->purchased = false;
        wallet.OwnedItem("BeachTheme")->purchased = false;
        PlayerPrefs::SetInt(kStreak, 27);
        PlayerPrefs::SetString(kLast, "2026-06-14T12:00:00.0000000Z");
        DailyLoginRewardManager* panel = Launch(Utc(2026, 6, 15));
        ASSERT_NE(panel, nullptr);
        const int coins = Coins();
        auto watch = [&] {
            for (int i = 0; i < c.doubles; ++i) panel->DoubleReward(27);
        };
        if (c.beforeClaim) watch();
        panel->dayButtons[27]->onClick.Invoke();
        if (!c.beforeClaim) watch();
        EXPECT_EQ(Coins(), coins + 2 * 150);
        EXPECT_TRUE(wallet.OwnedItem("SpaceTheme")->purchased);
        EXPECT_FALSE(wallet.OwnedItem("BeachTheme")->purchased) << "the second payout finds the theme owned";
    }
}

// Follows the whole path: the panel's video button asks for a video, the scripted SDK reports its
// events, and the day counts as doubled when RewardEarned comes before Closed, but not when the
// video just closes. Day one pays 20 coins, so the claim yields 40 or 20.
TEST_F(DailyPanel, WatchingTheVideoToItsEndDoublesTheClaimAndClosingItEarlyDoesNot) {
    struct Case {
        const char* name;
        bool watchedToEnd;
        int coinsPaid;
    };
    for (const Case& c : {Case{"watched to the end", true, 2 * 20}, Case{"closed early", false, 20}}) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        adtest::ScriptedAdSdk sdk;
        AdManager::SetSdk(&sdk);
        AdManager::Initialise();
        // AnswerStart calls the stored callback without checking it, so a callback has to be
        // registered by then; hence Initialise comes first.
        sdk.AnswerStart(true);
        sdk.loaded = true;
        DailyLoginRewardManager* panel = Launch(Utc(2026, 6, 15));
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->DoubleDailyButton);
        engine::Button* video = panel->DoubleDailyButton->gameObject()->GetComponent<engine::Button>();
        EXPECT_TRUE(video->interactable) << "a video is loaded";
        video->onClick.Invoke();
        ASSERT_EQ(sdk.shows, 1);
        if (c.watchedToEnd) {
            sdk.WatchToEnd();
        } else {
            sdk.Send(platform::RewardedVideoEvent::Opened);
            sdk.Send(platform::RewardedVideoEvent::Closed);
        }
        engine.RunFrames(2);
        // The balance is read after the video, so the check shows that the doubled share is paid
        // with the claim and not when the video ends.
        const int coins = Coins();
        panel->dayButtons[0]->onClick.Invoke();
        EXPECT_EQ(Coins(), coins + c.coinsPaid);
        EXPECT_EQ(panel->TodayDoubled(), c.watchedToEnd);
        EXPECT_EQ(panel->DoubleDailyButton->gameObject()->activeSelf(), !c.watchedToEnd)
            << "a doubled reward offers no second video";
        // AdManager would otherwise keep a pointer to an SDK that ends with this pass of the loop.
        AdManager::SetSdk(nullptr);
    }
}

// Checks a day's payout without the panel. Currency rewards add their amount, while owned-item
// rewards and entries without an object are passed over. Ownership is given through
// `potentialThemes`, in list order.
TEST(DailyLoginDayBonus, PaysBalancesOnlyAndGrantsTheFirstThemeNotOwned) {
    auto coins = std::make_shared<CurrencyPurchaseObject>();
    auto pack = std::make_shared<BoolPurchaseObject>();
    auto space = std::make_shared<BoolPurchaseObject>();
    auto beach = std::make_shared<BoolPurchaseObject>();
    space->description = "space theme";
    beach->description = "beach theme";
    space->icon = "Space";
    beach->icon = "Beach";

    DailyLoginDayBonus packOnly;
    packOnly.rewards = {{"a pack", pack, 1}};
    packOnly.PayoutRewards();
    EXPECT_FALSE(pack->purchased) << "an owned-item reward pays nothing";

    DailyLoginDayBonus last;
    last.rewards = {{"coins", coins, 100}, {"nothing", nullptr, 5}};
    last.potentialThemes = {space, beach};
    // With space already owned, both the name and the grant move on to beach. After the grant no
    // theme is left to give, yet the name stays on beach because the day keeps to the theme it
    // granted. The second payout therefore adds just another 100 coins.
    space->purchased = true;  // bought in the shop meanwhile
    EXPECT_EQ(last.ThemeDescription(), "beach theme");
    last.PayoutRewards();
    EXPECT_EQ(coins->count, 100);
    EXPECT_TRUE(beach->purchased);
    EXPECT_EQ(last.ThemeDescription(), "beach theme") << "the granted theme is named from then on";
    last.PayoutRewards();
    EXPECT_EQ(coins->count, 200);

    // This day has granted no theme and both candidates are owned, so there is no name to show.
    // The icon still falls back to the first entry, so the picture is not left empty.
    DailyLoginDayBonus allOwned;
    allOwned.potentialThemes = {space, beach};
    EXPECT_EQ(allOwned.ThemeDescription(), "");
    EXPECT_EQ(allOwned.ThemeIcon(), "Space") << "the first theme's picture";
}
