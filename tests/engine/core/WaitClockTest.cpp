/*
 * Checks that game time, the time a wait measures and the time physics has stepped through stay in
 * agreement, also when a frame is very long. A PhaseWaiter begins a wait from a chosen phase and
 * notes the frame numbers at both ends, which the test turns into game time. The second test
 * watches the clocks directly while the limit on physics steps per frame cuts long frames short.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
enum class Phase { Update, FixedUpdate, AfterPhysicsStep, LateUpdate };

const char* Name(Phase p) {
    switch (p) {
        case Phase::Update: return "Update";
        case Phase::FixedUpdate: return "FixedUpdate";
        case Phase::AfterPhysicsStep: return "after a physics step";
        case Phase::LateUpdate: return "LateUpdate";
    }
    return "?";
}

// Starts one game-time wait from the chosen phase of the first frame it is armed in.
class PhaseWaiter : public Behaviour {
public:
    Phase phase = Phase::Update;
    float seconds = 0.5f;
    bool armed = false;
    // Zero means not reached yet, and the test's loop relies on that for resumeFrame. The numbers
    // also serve as indexes into the test's list of game times.
    uint64_t startFrame = 0, resumeFrame = 0;

    Task Wait() {
        startFrame = Time::frameCount();
        co_await WaitForSeconds{seconds};
        resumeFrame = Time::frameCount();
    }
    // Waits for a physics step first, so that the timed wait begins at the point where tasks
    // resume after a step.
    Task WaitAfterStep() {
        co_await WaitForFixedUpdate{};
        co_await Wait();
    }

protected:
    // A short frame may contain no physics step. The waiter then stays armed and starts in the
    // first later frame that has one.
    void FixedUpdate() override { Arm(Phase::FixedUpdate); }
    void Update() override {
        Arm(Phase::Update);
        // Handled apart from Arm, which would start the plain wait from Update instead of after
        // the next step.
        if (armed && phase == Phase::AfterPhysicsStep) {
            armed = false;
            StartCoroutine(WaitAfterStep());
        }
    }
    void LateUpdate() override { Arm(Phase::LateUpdate); }

private:
    void Arm(Phase here) {
        if (!armed || phase != here) return;
        // Cleared before the start, so later calls in the same phase begin no second wait.
        armed = false;
        StartCoroutine(Wait());
    }
};
}  // namespace

TEST(WaitClock, GameSecondsCountTheSameFromEveryPhaseBeforeAndAfterAStall) {
    for (Phase phase : {Phase::Update, Phase::FixedUpdate, Phase::AfterPhysicsStep, Phase::LateUpdate}) {
        for (float stall : {0.f, 0.5f, 2.f}) {
            SCOPED_TRACE(std::string(Name(phase)) + ", stall of " + std::to_string(stall) + " s");
            Engine engine;
            auto* w = engine.activeScene().CreateObject("w")->AddComponent<PhaseWaiter>();
            w->phase = phase;
            const float frame = 1.f / 60;
            std::vector<double> gameTimeAfter{0};  // game time at the end of frame n
            auto run = [&](float delta) {
                engine.Frame(delta);
                gameTimeAfter.push_back(Time::timeAsDouble());
            };
            for (int i = 0; i < 5; ++i) run(frame);
            // The stall comes before the waiter is armed, so any time the engine still owed from
            // it would wrongly shorten the wait that follows.
            if (stall > 0) run(stall);
            w->armed = true;
            // Ninety frames are 1.5 s, three times the wait, which is ample and still ends the
            // loop if the task never resumes.
            for (int i = 0; i < 90 && w->resumeFrame == 0; ++i) run(frame);
            ASSERT_NE(w->resumeFrame, 0u) << "never resumed";
            ASSERT_NE(w->startFrame, 0u);
            // Game time between the frame the wait began in and the one it resumed in.
            const double waited = gameTimeAfter[w->resumeFrame] - gameTimeAfter[w->startFrame];
            // A wait of 0.5 s may not end early and may overrun by less than one frame, since
            // resumption happens at frame boundaries.
            EXPECT_GE(waited, w->seconds - 1e-6);
            EXPECT_LT(waited, w->seconds + frame + 1e-6);
        }
    }
}

TEST(WaitClock, GameTimeDropsWhatThePhysicsStepGuardDrops) {
    struct Case {
        float delta, scale;
        int maxSteps;
    };
    // With physics steps of 0.02 s, a frame of 0.5 s at scale 1 asks for 25 steps, but 8 cover
    // only 0.16 s. The 0.1 s frame asks for 5 and is allowed 2. The first case stays under its
    // limit, and the last has no game time to step.
    for (Case c : {Case{1.f / 60, 1, 8}, Case{0.5f, 1, 8}, Case{0.5f, 2, 8}, Case{1.f, 0.5f, 8}, Case{0.1f, 1, 2},
                   Case{0.25f, 0, 8}}) {
        SCOPED_TRACE("delta " + std::to_string(c.delta) + " scale " + std::to_string(c.scale) + " max steps " +
                     std::to_string(c.maxSteps));
        Engine engine;
        engine.maxStepsPerFrame = c.maxSteps;
        Time::SetTimeScale(c.scale);
        double realBefore = 0, gameBefore = 0;
        // Several frames in a row would reveal a remainder that builds up from one frame to the
        // next.
        for (int i = 0; i < 6; ++i) {
            engine.Frame(c.delta);
            // The game time that physics has not stepped through yet. It must lie between zero and
            // one step, as a whole step left over should already have been taken.
            const double lag = Time::timeAsDouble() - Time::fixedTime();
            EXPECT_GE(lag, -1e-5) << "frame " << i;
            EXPECT_LT(lag, Time::fixedDeltaTime()) << "frame " << i << ": game time ran ahead of physics";
            EXPECT_NEAR(Time::unscaledTimeAsDouble() - realBefore, c.delta, 1e-6) << "real time is never dropped";
            EXPECT_NEAR(Time::timeAsDouble() - gameBefore, Time::deltaTime(), 1e-5) << "delta is what game time moved";
            // An upper bound and not an equality, because a frame that reaches the step limit
            // moves game time by less than its scaled length.
            EXPECT_LE(Time::deltaTime(), c.delta * c.scale + 1e-6);
            realBefore = Time::unscaledTimeAsDouble();
            gameBefore = Time::timeAsDouble();
        }
    }
}
