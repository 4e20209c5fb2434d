/*
 * Runs a real GameTimer beside a VignetteFlash and watches the alpha of the camera overlay
 * together with the captured log. The timer ticks as frames pass: a tick below five seconds starts
 * a repeating pulse, and a tick or a stack bonus that brings the time to five or more ends it.
 * Frames of a quarter second keep the remaining time exact, so the tests can land right on the
 * threshold. The log counts tell which branch a tick took, which the alpha alone can't show.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Ease.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/TextLabel.h"
#include "game/presentation/TimeChangedObject.h"
#include "game/presentation/VignetteFlash.h"
#include "game/rules/GameTimer.h"

using engine::GameObject;

namespace {

// A countdown with no grace that starts at `start`, and the vignette on the virtual camera. The alpha
// curve is the identity, so the overlay shows the pulse's position.
struct VignetteScene {
    VignetteScene(engine::Engine& engine, float start, float bonus = 2) : scene(engine.activeScene()) {
        // Components wake when the build ends, so the fields set in between are in place by then.
        scene.BeginBuild();
        GameObject* rules = scene.CreateObject("Rules");
        timer = rules->AddComponent<GameTimer>();
        timer->startingGrace.constantVariable = 0;
        timer->initialTime.constantVariable = start;
        timer->stackBonus.constantVariable = bonus;
        timer->maxTime.constantVariable = 60;
        timer->missPenalty.constantVariable = 5;
        timer->timerField = scene.CreateObject("TimerText")->AddComponent<engine::TextLabel>();
        timer->timeChangedPrefab =
            engine::Template("Bubble", [](GameObject& o) { o.AddComponent<TimeChangedObject>(); });

        GameObject* vcamObject = scene.CreateObject("VCam");
        vcam = vcamObject->AddComponent<engine::VirtualCamera>();
        // Starts visible on purpose: StartsClear can only pass if the overlay is actively cleared.
        vcam->overlayImageAlpha = 0.8f;
        flash = vcamObject->AddComponent<VignetteFlash>();
        flash->alphaCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        flash->curve = engine::Ease::Linear();
        flash->duration = 1;
        scene.EndBuild();
    }

    void Gain() { timer->OnHitStack(scene.CreateObject("Part")); }
    float Alpha() const { return vcam->overlayImageAlpha; }

    engine::Scene& scene;
    GameTimer* timer = nullptr;
    engine::VirtualCamera* vcam = nullptr;
    VignetteFlash* flash = nullptr;
};

}  // namespace

TEST(VignetteFlash, StartsClear) {
    engine::Engine engine;
    VignetteScene s(engine, 30);
    EXPECT_EQ(s.Alpha(), 0);
}

TEST(VignetteFlash, PulseStartsOnTheFirstTickBelowTheThreshold) {
    // Declared ahead of the engine, so lines logged while the scene is built are captured too.
    engine::LogCapture log;
    engine::Engine engine;
    VignetteScene s(engine, 5.5f);

    engine.Frame(0.25f);  // 5.25
    engine.Frame(0.25f);  // 5.0: not below yet
    EXPECT_EQ(log.Count("TimeTicking!Stage 1"), 2);
    EXPECT_EQ(log.Count("TimeTicking!Stage 3"), 0);
    EXPECT_EQ(log.Count("tween is True"), 2);

    engine.Frame(0.25f);  // 4.75
    EXPECT_EQ(log.Count("TimeTicking!Stage 3"), 1);
    EXPECT_EQ(log.Count("TimeTicking!Stage 1"), 2);

    // It keeps pulsing without being started again, round after round.
    float lowest = 1, highest = 0;
    // Twelve frames are three seconds, longer than the one-second duration, and leave 1.75 s on
    // the clock, so expiry plays no part.
    for (int i = 0; i < 12; ++i) {
        engine.Frame(0.25f);
        lowest = std::min(lowest, s.Alpha());
        highest = std::max(highest, s.Alpha());
    }
    EXPECT_EQ(log.Count("TimeTicking!Stage 3"), 1);
    EXPECT_EQ(log.Count("tween is False"), 12);
    EXPECT_LT(lowest, 0.3f);
    EXPECT_GT(highest, 0.7f);
}

TEST(VignetteFlash, AStackBonusThatLiftsTheTimeToTheThresholdStopsThePulseAtOnce) {
    // The bonus is added to 4.75: 0.25 gives exactly 5 and stops the pulse, 2 gives 6.75 and stops
    // it, 0.2 gives 4.95 and lets it run on.
    struct Case {
        float bonus;
        bool stops;
    };
    // 4.75 left when the part comes to rest.
    for (const Case c : {Case{0.25f, true}, Case{2, true}, Case{0.2f, false}}) {
        SCOPED_TRACE(c.bonus);
        engine::LogCapture log;
        engine::Engine engine;
        // The first frame lands on 5.0 and starts nothing, the second on 4.75 starts the pulse,
        // and the third gives it a visible alpha.
        VignetteScene s(engine, 5.25f, c.bonus);
        engine.Frame(0.25f);
        engine.Frame(0.25f);
        engine.Frame(0.25f);  // 4.5 s left, the pulse half a second old
        s.timer->SetTimeRemaining(4.75f);
        ASSERT_GT(s.Alpha(), 0);

        // No frame runs between the gain and the checks, so the stop has to come from the gain
        // itself and not from the next tick.
        s.Gain();

        EXPECT_EQ(log.Count("start to stop"), 1);
        EXPECT_EQ(log.Count("time correct"), c.stops ? 1 : 0);
        EXPECT_EQ(log.Count("STOP!"), c.stops ? 1 : 0);
        if (c.stops)
            EXPECT_EQ(s.Alpha(), 0);
        else
            EXPECT_GT(s.Alpha(), 0);
    }
}

TEST(VignetteFlash, ATickAtOrAboveTheThresholdStopsARunningPulse) {
    engine::LogCapture log;
    engine::Engine engine;
    VignetteScene s(engine, 4.5f);
    engine.Frame(0.25f);
    engine.Frame(0.25f);
    ASSERT_GT(s.Alpha(), 0);

    s.timer->SetTimeRemaining(8);
    engine.Frame(0.25f);
    EXPECT_EQ(log.Count("TimeTicking!Stop"), 1);
    EXPECT_EQ(s.Alpha(), 0);
    // A second tick above the threshold finds no pulse to stop, so the count stays at one.
    engine.Frame(0.25f);
    EXPECT_EQ(log.Count("TimeTicking!Stop"), 1);
    EXPECT_EQ(s.Alpha(), 0);
}

TEST(VignetteFlash, ALossChangesNothing) {
    engine::Engine engine;
    VignetteScene s(engine, 30);
    engine.Frame(0.25f);
    s.timer->OnMissedSandwich(s.scene.CreateObject("Missed")->transform());
    engine.Frame(0.25f);
    EXPECT_EQ(s.Alpha(), 0);  // 24.5 s left: no pulse
}

TEST(VignetteFlash, APulseRunningAtExpiryKeepsRunning) {
    engine::Engine engine;
    VignetteScene s(engine, 1);
    for (int i = 0; i < 8; ++i) engine.Frame(0.25f);  // expired after four
    const float before = s.Alpha();
    // The value after expiry isn't predicted; a change from one frame to the next is enough to
    // show that the pulse still moves.
    engine.Frame(0.25f);
    EXPECT_NE(s.Alpha(), before);
}
