/*
 * Drives the static AdManager against a scripted SDK, with the test playing the SDK's part: it
 * answers the start, says whether a video is loaded and sends the video's events. Each shown video
 * writes its outcome as tagged text into one list, so a test can compare what was paid, to whom
 * and in what order. A video can be shown only after Initialise, a successful answer and a loaded
 * video, in that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/ads/AdManager.h"
#include "game/ads/ScriptedAdSdk.h"

namespace {
using platform::RewardedVideoEvent;

class AdManagerTest : public ::testing::Test {
protected:
    // AdManager keeps a pointer to this fixture's SDK. The destructor body clears it while the
    // member still exists, so no test leaves a dangling pointer to the next.
    AdManagerTest() { AdManager::SetSdk(&sdk); }
    ~AdManagerTest() override { AdManager::SetSdk(nullptr); }

    void StartAndLoad() {
        AdManager::Initialise();
        sdk.AnswerStart(true);
        sdk.loaded = true;
    }
    // Shows a video whose outcome is written into `outcomes`, tagged with `who`.
    void Show(const std::string& who) {
        // The tag is captured by value, so an outcome that arrives after a later Show still names
        // the video it was given for.
        AdManager::ShowVideoReward(
            [this, who] { outcomes.push_back(who + ":reward"); },
            [this, who](const std::string& e) { outcomes.push_back(who + ":fail:" + e); });
    }

    adtest::ScriptedAdSdk sdk;
    std::vector<std::string> outcomes;
};

TEST_F(AdManagerTest, StartsOnceWithNoPersonalisedAdsAndRaisesOnInitialiseOnSuccess) {
    int raised = 0;
    // Listening starts before Initialise so that no raise can be missed, and the count also shows
    // that the second Initialise raises nothing.
    engine::ScopedListener l = AdManager::OnInitialise.Listen([&] { ++raised; });
    AdManager::Initialise();
    ASSERT_EQ(sdk.flags.size(), 1u);
    EXPECT_FALSE(sdk.flags[0].personalisedConsent);
    EXPECT_FALSE(sdk.flags[0].underAgeOfConsent);
    EXPECT_FALSE(sdk.flags[0].refusesSaleOfData);
    EXPECT_FALSE(AdManager::IsInitialised()) << "started before the SDK answered";
    sdk.AnswerStart(true);
    EXPECT_TRUE(AdManager::IsInitialised());
    EXPECT_EQ(raised, 1);
    AdManager::Initialise();
    EXPECT_EQ(sdk.starts, 1) << "a second start after success";
}

TEST_F(AdManagerTest, AFailedStartLogsAnErrorAndTheNextInitialiseStartsAgain) {
    engine::LogCapture log;
    AdManager::Initialise();
    sdk.AnswerStart(false, "no network");
    EXPECT_FALSE(AdManager::IsInitialised());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "did not initialise: no network"));
    // A failed answer leaves the manager free to try again, unlike a successful one, after which
    // Initialise does nothing.
    AdManager::Initialise();
    EXPECT_EQ(sdk.starts, 2);
    EXPECT_EQ(sdk.flags.size(), 2u) << "the flags are set again before the second start";
}

TEST_F(AdManagerTest, NoVideoIsReadyBeforeTheStartEvenIfTheSdkHasOne) {
    sdk.loaded = true;
    EXPECT_FALSE(AdManager::IsRewardAdReady());
    Show("a");
    EXPECT_EQ(sdk.shows, 0);
}

TEST_F(AdManagerTest, ShowWithNothingLoadedRunsNeitherAction) {
    AdManager::Initialise();
    sdk.AnswerStart(true);
    Show("a");
    // Nothing was shown, so this reward has no actions to run; the refused Show must not have kept
    // its own.
    sdk.Send(RewardedVideoEvent::RewardEarned);
    EXPECT_EQ(sdk.shows, 0);
    EXPECT_TRUE(outcomes.empty());
}

// What each sequence of SDK events pays, for one shown video.
struct EventCase {
    const char* name;
    std::vector<RewardedVideoEvent> events;
    // The exact list expected, in order. Empty means that neither the reward nor the failure
    // action ran.
    std::vector<std::string> outcomes;
};

class AdManagerEventTest : public AdManagerTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AdManagerEventTest, OutcomeFollowsTheEvents) {
    StartAndLoad();
    Show("a");
    // Only Error carries a message, which is how "broken" ends up in "a:fail:broken".
    for (RewardedVideoEvent e : GetParam().events)
        sdk.Send(e, e == RewardedVideoEvent::Error ? "broken" : "");
    EXPECT_EQ(outcomes, GetParam().outcomes);
}

// The reward is paid on RewardEarned, not on Closed: closing after it adds nothing, and closing
// without it gives an empty list rather than a failure.
INSTANTIATE_TEST_SUITE_P(
    Events, AdManagerEventTest,
    ::testing::Values(
        EventCase{"RewardThenClose",
                  {RewardedVideoEvent::Opened, RewardedVideoEvent::RewardEarned, RewardedVideoEvent::Closed},
                  {"a:reward"}},
        EventCase{"ClosedEarly", {RewardedVideoEvent::Opened, RewardedVideoEvent::Closed}, {}},
        EventCase{"Error", {RewardedVideoEvent::Opened, RewardedVideoEvent::Error}, {"a:fail:broken"}},
        EventCase{
            "RewardTwicePaysOnce",
            {RewardedVideoEvent::RewardEarned, RewardedVideoEvent::RewardEarned, RewardedVideoEvent::Closed},
            {"a:reward"}},
        EventCase{"OpenedOnly", {RewardedVideoEvent::Opened}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The second Show replaces the first one's actions, so the first gets neither a reward nor a
// failure.
TEST_F(AdManagerTest, TwoShowsInARowSendTheEventsToTheLaterActions) {
    StartAndLoad();
    Show("first");
    sdk.loaded = true;
    Show("second");
    sdk.WatchToEnd();
    EXPECT_EQ(outcomes, std::vector<std::string>{"second:reward"});
}

TEST_F(AdManagerTest, EachVideoPaysOnceEvenWhenTheSameActionsAreShownAgain) {
    StartAndLoad();
    Show("a");
    sdk.WatchToEnd();
    sdk.loaded = true;
    Show("a");
    sdk.WatchToEnd();
    // Both videos have been paid by now, so this stray reward finds nothing waiting and the list
    // stays at two.
    sdk.Send(RewardedVideoEvent::RewardEarned);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"a:reward", "a:reward"}));
}

}  // namespace
