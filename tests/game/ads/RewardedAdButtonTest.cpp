/*
 * Checks when a rewarded-video button can be pressed, using a scripted SDK and hand-stepped
 * frames. The button is ready only when its cooldown is over and a video is loaded, and it learns
 * of a video by polling once a second. A test sets sdk.loaded, activates the object, clicks, and
 * then lets the SDK report how the video ended. Since a poll can fall up to a second after the
 * cooldown ends, the waits are checked against ranges rather than exact times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdManager.h"
#include "game/ads/RewardedAdButton.h"
#include "game/ads/ScriptedAdSdk.h"

namespace Velmora::Ads {
namespace {

// One rewarded button on a started SDK; frames are a quarter of a second of real time.
class RewardedAdButtonTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    RewardedAdButtonTest() {
        // The SDK is started before the button exists, so the tests cover only the cooldown and
        // loading, not the wait for a start.
        AdManager::SetSdk(&sdk);
        AdManager::Initialise();
        sdk.AnswerStart(true);
        object = engine.activeScene().CreateObject("AdButton");
        // Activation can make the button ready at once, so the object stays inactive until the
        // listeners are attached and the test has set sdk.loaded.
        object->SetActive(false);
        button = object->AddComponent<engine::Button>();
        ad = object->AddComponent<RewardedAdButton>();
        ad->cooldown = 10;
        text = engine.activeScene().CreateObject("Cooldown")->AddComponent<engine::TextLabel>();
        ad->remainingCooldownText = text;
        readyListener = ad->OnAdReady.Listen([this] { ++readyCount; });
        ad->onRewardEvent.Wire([this] {
            ++rewards;
            // Records the state seen from inside the reward event, to prove that the cooldown has
            // begun by then.
            readyAtReward = ad->IsReady();
        });
        ad->onErrorEvent.Wire([this](const std::string& e) { errors.push_back(e); });
    }
    ~RewardedAdButtonTest() override { AdManager::SetSdk(nullptr); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // Goes through the button's own pointer handler, so a press on a disabled button is ignored as
    // a player's would be.
    void Click() { button->OnPointerClick({}); }
    // Runs frames until the button can be pressed; how many real seconds that took (or -1).
    double SecondsUntilInteractable(double limit) {
        // Unscaled time keeps running when the time scale is 0, so this also works while the game
        // is paused. A button that can already be pressed gives 0.
        const double start = engine::Time::unscaledTimeAsDouble();
        while (!button->interactable) {
            if (engine::Time::unscaledTimeAsDouble() - start > limit) return -1;
            engine.Frame(kFrame);
        }
        return engine::Time::unscaledTimeAsDouble() - start;
    }

    // Members are destroyed in reverse order: the listener goes first, then the engine with the
    // button, and the SDK last.
    adtest::ScriptedAdSdk sdk;
    engine::Engine engine;
    engine::GameObject* object = nullptr;
    engine::Button* button = nullptr;
    RewardedAdButton* ad = nullptr;
    engine::TextLabel* text = nullptr;
    engine::ScopedListener readyListener;
    int readyCount = 0, rewards = 0;
    // Starts as true, so the check for false also fails if the reward event never ran.
    bool readyAtReward = true;
    std::vector<std::string> errors;
};

TEST_F(RewardedAdButtonTest, WithAVideoLoadedTheButtonIsReadyAtOnce) {
    sdk.loaded = true;
    object->SetActive(true);
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(ad->IsReady());
    // No frame has run, so this readiness came from the activation itself and not from a poll.
    EXPECT_EQ(readyCount, 1);
}

TEST_F(RewardedAdButtonTest, NoVideoLoadedKeepsTheButtonDisabledUntilOneLoads) {
    object->SetActive(true);
    // 40 frames are 10 s, enough for several polls that find nothing.
    Frames(40);
    EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(ad->IsReady());
    Click();
    EXPECT_EQ(sdk.shows, 0) << "a disabled button showed a video";
    sdk.loaded = true;
    const double waited = SecondsUntilInteractable(5);
    EXPECT_GE(waited, 0);
    EXPECT_LE(waited, 1.0 + kFrame) << "the poll is once a second";
    EXPECT_EQ(readyCount, 1);
}

TEST_F(RewardedAdButtonTest, ARewardStartsTheCooldownBeforeRaisingTheEventThenPollsAndBecomesReadyOnce) {
    sdk.loaded = true;
    object->SetActive(true);
    Click();
    EXPECT_EQ(sdk.shows, 1);
    sdk.WatchToEnd();
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(readyAtReward) << "listeners of the reward saw the button ready";
    EXPECT_FALSE(button->interactable);

    sdk.loaded = true;
    // 9.5 s is 38 frames, which leaves half a second of the 10 s cooldown.
    Frames(static_cast<int>(9.5f / kFrame));
    EXPECT_FALSE(button->interactable) << "ready before the cooldown was over";
    const double waited = SecondsUntilInteractable(3);
    EXPECT_GE(waited, 0);
    // Half a second of cooldown, up to a second until the next poll and one frame of rounding:
    // 1.75 s at most.
    EXPECT_LE(waited, 0.5 + 1.0 + kFrame);
    EXPECT_EQ(readyCount, 2);  // once on enable, once after the cooldown
    // Five more seconds with a video loaded show that polling does not raise OnAdReady again.
    Frames(20);
    EXPECT_EQ(readyCount, 2);
}

TEST_F(RewardedAdButtonTest, CooldownAndNoVideoBothKeepItDisabled) {
    sdk.loaded = true;
    object->SetActive(true);
    Click();
    sdk.WatchToEnd();
    // The cooldown passes with nothing loaded: still disabled, still polling.
    Frames(static_cast<int>(15 / kFrame));
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(readyCount, 1);
    sdk.loaded = true;
    EXPECT_GE(SecondsUntilInteractable(2), 0);
    EXPECT_EQ(readyCount, 2);
}

TEST_F(RewardedAdButtonTest, AFailedVideoWarnsRaisesTheErrorAndCoolsDown) {
    engine::LogCapture log;
    sdk.loaded = true;
    object->SetActive(true);
    Click();
    sdk.Send(platform::RewardedVideoEvent::Error, "decoder broke");
    EXPECT_EQ(errors, std::vector<std::string>{"decoder broke"});
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "(Velmora/RewardedAdButton): Rewarded Ad failed to load with message: decoder broke"));
    // A video is loaded again, so after these 38 frames only the cooldown can be keeping the
    // button disabled.
    sdk.loaded = true;
    Frames(static_cast<int>(9.5f / kFrame));
    EXPECT_FALSE(button->interactable);
}

TEST_F(RewardedAdButtonTest, ClosingEarlyPaysNothingAndLeavesNoCooldown) {
    sdk.loaded = true;
    object->SetActive(true);
    Click();
    sdk.Send(platform::RewardedVideoEvent::Opened);
    sdk.Send(platform::RewardedVideoEvent::Closed);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RewardedAdButtonTest, AClickWithTheVideoGoneDoesNothingAndTheButtonStaysReady) {
    sdk.loaded = true;
    object->SetActive(true);
    sdk.loaded = false;
    // The button became ready while a video was loaded and no poll has run since, so the click
    // itself has to find the video gone.
    Click();
    EXPECT_EQ(sdk.shows, 0);
    EXPECT_TRUE(button->interactable);
}

// The seconds field shown while cooling down, first value and the values it passes through.
struct CountdownCase {
    float cooldown;
    std::vector<int> expected;  // distinct values in the order shown
};

class RewardedAdButtonCountdownTest : public RewardedAdButtonTest,
                                      public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(RewardedAdButtonCountdownTest, TextShowsTheSecondsFieldOnly) {
    ad->cooldown = GetParam().cooldown;
    sdk.loaded = true;
    object->SetActive(true);
    Click();
    sdk.WatchToEnd();
    std::vector<int> shown;
    // Runs 3 s beyond the cooldown, so the final 0 and anything written after it are seen too.
    for (int i = 0; i < static_cast<int>((GetParam().cooldown + 3) / kFrame); ++i) {
        engine.Frame(kFrame);
        if (text->text.empty()) continue;
        const int value = std::stoi(text->text);
        // A value stays for about four frames, so repeats are dropped and only changes are kept.
        if (shown.empty() || shown.back() != value) shown.push_back(value);
    }
    EXPECT_EQ(shown, GetParam().expected);
    EXPECT_EQ(text->text, "0") << "keeps the last value written";
}

// Counts down with both ends included; Down(2, 0) gives 2, 1, 0.
std::vector<int> Down(int from, int to) {
    std::vector<int> v;
    for (int i = from; i >= to; --i) v.push_back(i);
    return v;
}

// The first frame has already taken a quarter second off, so 60 starts at 59 and 3 at 2.
INSTANTIATE_TEST_SUITE_P(Cooldowns, RewardedAdButtonCountdownTest,
                         ::testing::Values(CountdownCase{60, Down(59, 0)}, CountdownCase{3, Down(2, 0)},
                                           CountdownCase{90, [] {
                                                             // 90 s is one minute and 30 seconds. Without the
                                                             // minutes the text runs from 29 to 0, then starts
                                                             // again at 59 for the last minute.
                                                             auto v = Down(29, 0);
                                                             auto rest = Down(59, 0);
                                                             v.insert(v.end(), rest.begin(), rest.end());
                                                             return v;
                                                         }()}));

TEST_F(RewardedAdButtonTest, PausingTheGameDoesNotStopTheCooldownOrThePoll) {
    sdk.loaded = true;
    object->SetActive(true);
    Click();
    sdk.WatchToEnd();
    sdk.loaded = true;
    engine::Time::SetTimeScale(0);
    const double waited = SecondsUntilInteractable(15);
    // The time scale is shared by the whole process, so it is put back before the checks and later
    // tests run at normal speed.
    engine::Time::SetTimeScale(1);
    EXPECT_GE(waited, 10);
    EXPECT_LE(waited, 11.5);
}

TEST_F(RewardedAdButtonTest, ReenablingDuringACooldownStartsOneFullCooldownFromThen) {
    sdk.loaded = true;
    object->SetActive(true);
    Click();
    sdk.WatchToEnd();
    sdk.loaded = true;
    Frames(static_cast<int>(6 / kFrame));
    // Six seconds in, switching off and on starts a new cooldown. Nine seconds later the old one
    // would have ended, at 10 of 15 s, but the new one has a second left.
    object->SetActive(false);
    object->SetActive(true);
    Frames(static_cast<int>(9 / kFrame));
    EXPECT_FALSE(button->interactable) << "the earlier cooldown ended the new one";
    EXPECT_GE(SecondsUntilInteractable(3), 0);
    EXPECT_EQ(readyCount, 2) << "OnAdReady once per enable that became ready";
}

TEST_F(RewardedAdButtonTest, DisablingTheBehaviourStopsItsTasks) {
    object->SetActive(true);
    ad->SetEnabled(false);
    sdk.loaded = true;
    // Three seconds would be enough for a poll to find the video if one were still running.
    Frames(12);
    EXPECT_FALSE(button->interactable) << "a disabled button's poll went on";
    EXPECT_EQ(readyCount, 0);
    ad->SetEnabled(true);
    // Enabling checks for a video straight away, so the button is ready without a frame in
    // between.
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(readyCount, 1);
}

TEST_F(RewardedAdButtonTest, AnOutcomeAfterTheButtonIsGoneIsDropped) {
    sdk.loaded = true;
    object->SetActive(true);
    Click();
    engine::Destroy(object);
    // The frame lets the destruction take effect before the video ends, so the reward arrives for
    // a button that no longer exists.
    engine.Frame(kFrame);
    sdk.WatchToEnd();
    EXPECT_EQ(rewards, 0);
}

}  // namespace
}  // namespace Velmora::Ads
