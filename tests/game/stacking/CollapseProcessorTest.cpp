/*
 * Checks that a save is requested a fixed real-time delay after the game timer expires. The
 * processor reacts to the timer's static expiry event, which the first test raises through a real
 * countdown and the second invokes directly. SaveWatch records each request.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/TextLabel.h"
#include "game/rules/GameTimer.h"
#include "game/stacking/CollapseProcessor.h"

using namespace engine;

namespace {
// Counts save requests and the real time of each while it lives.
struct SaveWatch {
    std::vector<double> realTimes;
    // Declared after realTimes, so the list exists before the listener can write to it.
    ListenerId id =
        CollapseProcessor::OnSaveRequested.Add([this] { realTimes.push_back(Time::unscaledTimeAsDouble()); });
    ~SaveWatch() { CollapseProcessor::OnSaveRequested.Remove(id); }
};
}  // namespace

TEST(CollapseProcessor, SavesTwoTenthsOfARealSecondAfterTheCountdownExpiresEvenWhilePaused) {
    SaveWatch saves;
    // Negative means not expired yet; the loop below stops on it.
    double expiredAt = -1;
    Engine engine;
    Scene& scene = engine.activeScene();
    scene.BeginBuild();
    scene.CreateObject("Collapse")->AddComponent<CollapseProcessor>();
    auto* timer = scene.CreateObject("Timer")->AddComponent<GameTimer>();
    timer->initialTime.constantVariable = 0.5f;
    timer->maxTime.constantVariable = 60;
    timer->timerField = scene.CreateObject("TimerLabel")->AddComponent<TextLabel>();
    // The end of a game may pause play at once.
    timer->OnTimeExpired.Wire([&] {
        expiredAt = Time::unscaledTimeAsDouble();
        // Scaled time stands still from here on, so a delay measured in it would never end.
        Time::SetTimeScale(0);
    });
    scene.EndBuild();

    ASSERT_TRUE([&] {
        for (int i = 0; i < 60 && expiredAt < 0; ++i) engine.Frame();
        return expiredAt >= 0;
    }());
    engine.RunFrames(10);  // 0.167 s
    EXPECT_TRUE(saves.realTimes.empty());
    engine.RunFrames(5);
    ASSERT_EQ(saves.realTimes.size(), 1u);
    // Requests can come only on a frame, so the delay may be off by up to one frame.
    EXPECT_NEAR(saves.realTimes[0] - expiredAt, 0.2, 1.0 / 60 + 1e-6);
}

TEST(CollapseProcessor, EachExpirySavesOnceAndADisabledProcessorNoLonger) {
    SaveWatch saves;
    Engine engine;
    auto* processor = engine.activeScene().CreateObject("collapse")->AddComponent<CollapseProcessor>();
    engine.Frame();

    GameTimer::OnTimeExpiredStatic.Invoke();
    engine.RunFrames(3);
    // Three frames are 0.05 s, well inside the 0.2 s delay. Two requests in the end show that the
    // second expiry neither replaces nor joins the first.
    GameTimer::OnTimeExpiredStatic.Invoke();  // a second expiry while the first save still waits
    engine.RunFrames(30);
    EXPECT_EQ(saves.realTimes.size(), 2u);

    processor->SetEnabled(false);
    GameTimer::OnTimeExpiredStatic.Invoke();
    engine.RunFrames(30);
    EXPECT_EQ(saves.realTimes.size(), 2u);
}
