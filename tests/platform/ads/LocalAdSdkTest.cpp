/*
 * Runs the local ad SDK on an engine clock the tests step by hand and writes down each event it
 * sends. Starting leads to loading, a loaded video can be shown, and showing ends in a reward, an
 * early close or an error. The answers arrive in later frames, not inside the calls, so a test has
 * to step the engine before it looks at them. The last part covers the settings, which come either
 * from a line of text that is taken whole or refused whole, or from a JSON file judged field by
 * field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/ads/LocalAdSdk.h"

namespace platform {
namespace {

// The local SDK on a quarter-second frame clock, with every event it sends written down.
class LocalAdSdkTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    void Make(AdSdkSettings settings) {
        sdk = std::make_unique<LocalAdSdk>(settings, 7);
        sdk->SetInitialisationCallback([this](bool ok, const AdError&) { started = ok; });
        sdk->SetRewardedVideoCallback([this](RewardedVideoEvent e, const AdError& error) {
            // An event with a message is written as its name, a colon and the message, so one
            // string comparison checks both.
            events.push_back(Name(e) + (error.message.empty() ? "" : ":" + error.message));
        });
    }
    static std::string Name(RewardedVideoEvent e) {
        switch (e) {
            case RewardedVideoEvent::Opened:
                return "opened";
            case RewardedVideoEvent::Closed:
                return "closed";
            case RewardedVideoEvent::RewardEarned:
                return "reward";
            case RewardedVideoEvent::Error:
                return "error";
        }
        // Reached only by a value outside the enumeration; every listed event returns from the
        // switch.
        return "?";
    }
    void Seconds(float s) {
        // The count is cut down to whole frames: 2.5 s gives 10 frames and 1 s gives 4. A quarter
        // is exact in binary, so dividing such times by it loses nothing.
        for (int i = 0; i < static_cast<int>(s / kFrame); ++i) engine.Frame(kFrame);
    }
    // Starts the SDK and waits for its first video.
    void StartAndLoad() {
        sdk->StartInitialisation();
        // The extra second leaves room for the start, which is itself answered only in a later
        // frame.
        Seconds(sdk->settings().seconds + 1);
        // A failed ASSERT leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(sdk->IsRewardedVideoLoaded());
    }

    engine::Engine engine;
    // Declared after the engine, so at the end of a test the SDK is destroyed while the engine
    // still exists.
    std::unique_ptr<LocalAdSdk> sdk;
    bool started = false;
    std::vector<std::string> events;
};

TEST_F(LocalAdSdkTest, StartsInALaterFrameAndLoadsAVideoAfterItsSeconds) {
    Make({.seconds = 3});
    engine::LogCapture log;
    sdk->SetPrivacyFlags({});
    sdk->StartInitialisation();
    EXPECT_FALSE(started) << "answered inside the call";
    engine.Frame(kFrame);
    EXPECT_TRUE(started);
    // Together with the frame above, 2.75 s have passed since the call, still short of the 3 s of
    // loading. The next second takes it to 3.75 s.
    Seconds(2.5f);
    EXPECT_FALSE(sdk->IsRewardedVideoLoaded());
    Seconds(1);
    EXPECT_TRUE(sdk->IsRewardedVideoLoaded());
    EXPECT_TRUE(log.Contains("consent to personalised ads false"));
    EXPECT_TRUE(log.Contains("nothing is sent anywhere"));
}

TEST_F(LocalAdSdkTest, NoFillNeverLoadsAndSaysSo) {
    Make({.fill = 0, .seconds = 1});
    engine::LogCapture log;
    sdk->StartInitialisation();
    // Ten times the loading time, so a video that was merely late would show up.
    Seconds(10);
    EXPECT_FALSE(sdk->IsRewardedVideoLoaded());
    EXPECT_TRUE(log.Contains("no rewarded video to load"));
}

TEST_F(LocalAdSdkTest, WithoutAPlayerAVideoRunsItsLengthThenRewardsOnceAndLoadsAgain) {
    Make({.seconds = 2, .videoSeconds = 3});
    StartAndLoad();
    sdk->ShowRewardedVideo();
    EXPECT_FALSE(sdk->IsRewardedVideoLoaded());
    EXPECT_TRUE(sdk->IsShowing());
    // The video runs 3 s, so at 2.5 s only its opening has been sent. One more second passes its
    // end, and the 2.5 s after that cover the 2 s of loading the next video.
    Seconds(2.5f);
    EXPECT_EQ(events, std::vector<std::string>{"opened"});
    Seconds(1);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "reward", "closed"}));
    Seconds(2.5f);
    EXPECT_TRUE(sdk->IsRewardedVideoLoaded()) << "no new video after the show";
}

TEST_F(LocalAdSdkTest, InstantVideosEndInTheNextFrames) {
    Make({.seconds = 0, .videoSeconds = 30, .instant = true});
    StartAndLoad();
    sdk->ShowRewardedVideo();
    // Three frames come nowhere near the 30 s given as the length, so the end can only come from
    // the instant setting.
    engine.RunFrames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "reward", "closed"}));
}

TEST_F(LocalAdSdkTest, AFailingVideoSendsAnErrorAndNoReward) {
    Make({.fail = 1, .seconds = 1});
    StartAndLoad();
    sdk->ShowRewardedVideo();
    Seconds(10);
    // The video still opens before it fails, and neither a reward nor a close follows the error.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "error:The video could not be played"}));
}

TEST_F(LocalAdSdkTest, ShowingWithNothingLoadedIsAnError) {
    // With 50 s of loading, nothing can be ready one frame after the start.
    Make({.seconds = 50});
    sdk->StartInitialisation();
    engine.Frame(kFrame);
    sdk->ShowRewardedVideo();
    engine.Frame(kFrame);
    EXPECT_EQ(events, std::vector<std::string>{"error:No rewarded video is loaded"});
}

// What the player reports, and what the game hears.
struct PlayerCase {
    const char* name;
    // The reports are made one after another with no frame between them, so a later one arrives
    // before the events of the first have been sent.
    std::vector<bool> reports;  // each call of the player's done
    std::vector<std::string> events;
};

class LocalAdSdkPlayerTest : public LocalAdSdkTest, public ::testing::WithParamInterface<PlayerCase> {};

TEST_P(LocalAdSdkPlayerTest, ThePlayersFirstReportEndsTheVideo) {
    Make({.seconds = 1, .videoSeconds = 4});
    std::function<void(bool)> done;
    float length = -1;
    sdk->SetVideoPlayer([&](float seconds, std::function<void(bool)> d) {
        length = seconds;
        done = std::move(d);
    });
    StartAndLoad();
    sdk->ShowRewardedVideo();
    // Checked before any frame runs, so the player has to be called inside ShowRewardedVideo, with
    // the video length from the settings.
    EXPECT_EQ(length, 4);
    // For reports of false and then true, the first closes the video without a reward, and the
    // second must not add one.
    for (bool watched : GetParam().reports) done(watched);
    engine.RunFrames(2);
    EXPECT_EQ(events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, LocalAdSdkPlayerTest,
    ::testing::Values(PlayerCase{"Watched", {true}, {"opened", "reward", "closed"}},
                      PlayerCase{"ClosedEarly", {false}, {"opened", "closed"}},
                      PlayerCase{"WatchedTwice", {true, true}, {"opened", "reward", "closed"}},
                      PlayerCase{"ClosedThenWatched", {false, true}, {"opened", "closed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalAdSdkTest, EventsWaitingWhenTheSdkGoesAreDropped) {
    Make({.seconds = 0, .instant = true});
    StartAndLoad();
    sdk->ShowRewardedVideo();
    // The show has queued its events for later frames, and the SDK goes before any of them runs.
    // The frames that follow must neither deliver those events nor touch the destroyed object.
    sdk.reset();
    engine.RunFrames(3);
    EXPECT_TRUE(events.empty());
}

// Settings given on the command line: what is taken and what is refused.
struct ParseCase {
    const char* text;
    bool ok;
    float fill, fail, seconds;
    const char* error;  // part of the message
};

class AdSdkSettingsParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(AdSdkSettingsParseTest, TakesGoodItemsAndRefusesBadOnesWhole) {
    AdSdkSettings settings;
    std::string error;
    EXPECT_EQ(settings.Parse(GetParam().text, error), GetParam().ok) << error;
    // Rows that are refused expect 1, 0 and 5, the values a fresh settings object starts with. In
    // "fill=0.5,seconds=1e9" the first item is good, yet fill stays 1 because the second one fails
    // the whole line.
    EXPECT_EQ(settings.fill, GetParam().fill);
    EXPECT_EQ(settings.fail, GetParam().fail);
    EXPECT_EQ(settings.seconds, GetParam().seconds);
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Items, AdSdkSettingsParseTest,
    ::testing::Values(ParseCase{"fill=0.8,fail=0.1,seconds=5", true, 0.8f, 0.1f, 5, ""},
                      ParseCase{"fill=0", true, 0, 0, 5, ""},
                      ParseCase{"fill=1.5", false, 1, 0, 5, "fill is 1.5, outside 0 to 1"},
                      ParseCase{"fail=-0.1", false, 1, 0, 5, "outside 0 to 1"},
                      ParseCase{"fill=0.5,seconds=1e9", false, 1, 0, 5, "seconds is 1e9, outside"},
                      ParseCase{"seconds=nan", false, 1, 0, 5, "needs a number"},
                      ParseCase{"fill", false, 1, 0, 5, "fill needs a number"},
                      ParseCase{"colour=red", false, 1, 0, 5, "unknown item 'colour=red'"},
                      ParseCase{"", false, 1, 0, 5, "unknown item ''"}));

TEST(AdSdkSettingsReadTest, OutOfRangeValuesInTheFileKeepTheDefaultsWithAClearLine) {
    engine::LogCapture log;
    const engine::Json json =
        engine::Json::parse(R"({"fill": 2, "fail": 0.25, "seconds": -1, "length": "long"})");
    AdSdkSettings settings;
    settings.Read(engine::DesignerObject(json, "settings.json"));
    EXPECT_EQ(settings.fill, 1);
    // The fail value is taken although its neighbours are refused: unlike Parse, Read decides on
    // each field alone.
    EXPECT_EQ(settings.fail, 0.25f);
    EXPECT_EQ(settings.seconds, 5);
    // The file gives the length as text rather than a number, so the default stays and the log
    // names the field.
    EXPECT_EQ(settings.videoSeconds, 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "settings.json: fill is 2"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "settings.json: seconds is -1"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "settings.json: length"));
}

}  // namespace
}  // namespace platform
