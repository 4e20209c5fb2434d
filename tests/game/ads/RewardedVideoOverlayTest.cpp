/*
 * Runs a three-second rewarded video card through three ways to end: waited out, closed by hand,
 * or destroyed along with its object. The fixture collects each `done` call in `reports`, so
 * comparing the whole list checks both the answer and that it came just once. Each test also
 * expects the audio gain to be back at 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/RewardedVideoOverlay.h"

namespace {

class RewardedVideoOverlayTest : public ::testing::Test {
protected:
    RewardedVideoOverlayTest() {
        engine::GameObject* o = engine.activeScene().CreateObject("Video");
        // The object stays inactive until the duration, label and callback are set, so the overlay
        // does not start without them.
        o->SetActive(false);
        overlay = o->AddComponent<RewardedVideoOverlay>();
        overlay->seconds = 3;
        overlay->countdownText =
            engine.activeScene().CreateObject("Countdown")->AddComponent<engine::TextLabel>();
        overlay->done = [this](bool watched) { reports.push_back(watched); };
        o->SetActive(true);
    }
    engine::Engine engine;
    engine::Ref<RewardedVideoOverlay> overlay;
    std::vector<bool> reports;
};

TEST_F(RewardedVideoOverlayTest, WaitingItOutReportsTrueOnceRestoresTheSoundAndRemovesIt) {
    EXPECT_LT(engine::AudioListener::Gain(), 0.5f) << "the game's sound is not ducked";
    engine.Frame(0.5f);
    EXPECT_EQ(overlay->countdownText->text, "Reward in 3");
    engine::Time::SetTimeScale(0);  // a paused game does not stop the video
    // Six half-second frames cover the full 3 seconds while the time scale is 0, so the countdown
    // has to run on unscaled time.
    for (int i = 0; i < 6; ++i) engine.Frame(0.5f);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_EQ(engine::AudioListener::Gain(), 1);
    engine.Frame(0.5f);
    EXPECT_FALSE(overlay) << "the card stayed up";
}

TEST_F(RewardedVideoOverlayTest, ClosingEarlyReportsFalseOnceAndLaterTimeChangesNothing) {
    engine.Frame(0.5f);
    overlay->Close();
    overlay->Close();
    for (int i = 0; i < 10; ++i) engine.Frame(0.5f);
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_EQ(engine::AudioListener::Gain(), 1);
}

TEST_F(RewardedVideoOverlayTest, LeavingWithItsSceneCountsAsClosedEarly) {
    engine.Frame(0.5f);
    engine::Destroy(overlay->gameObject());
    engine.Frame(0.5f);
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_EQ(engine::AudioListener::Gain(), 1);
}

}  // namespace
