/*
 * Checks when tasks resume for each kind of wait, and when they end. A Waiter starts its body in
 * Start, during the first frame, and the body calls Note to record each step. Frame counts in the
 * tests are therefore one higher than the number of frames waited. Some tests run frames of a
 * fixed length and compare the recorded steps, times or order, while others stop tasks or
 * deactivate their object in between.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
// Runs one task and notes the game and real time at which each step resumed.
class Waiter : public Behaviour {
public:
    // Must stay set while the task runs: a lambda coroutine reaches its captures through the
    // function object stored here.
    std::function<Task(Waiter&)> body;
    std::vector<double> gameTimes, realTimes;
    int steps = 0;
    TaskId id = 0;
    void Note() {
        ++steps;
        gameTimes.push_back(Time::timeAsDouble());
        realTimes.push_back(Time::unscaledTimeAsDouble());
    }

protected:
    // The id is assigned only after the body has run to its first wait, so a body that uses its
    // own id must have waited once before.
    void Start() override { id = StartCoroutine(body(*this)); }
};

Waiter* MakeWaiter(Engine& engine, std::function<Task(Waiter&)> body) {
    auto* w = engine.activeScene().CreateObject("w")->AddComponent<Waiter>();
    // Set before the next frame, since Start calls it and an empty std::function would throw.
    w->body = std::move(body);
    return w;
}

Task WaitGameSecond(Waiter& w) {
    co_await WaitForSeconds{1.0f};
    w.Note();
}
}  // namespace

TEST(Tasks, GameSecondsStretchWithTimeScale) {
    struct Case {
        float scale;
        int framesUntilResume;  // at 0.1 s real per frame
    };
    for (Case c : {Case{1, 10}, Case{0.5f, 20}, Case{2, 5}}) {
        Engine engine;
        Time::SetTimeScale(c.scale);
        Waiter* w = MakeWaiter(engine, WaitGameSecond);
        int frames = 0;
        // The limit of 100 frames turns a wait that never ends into a failed check instead of a
        // hanging test.
        while (w->steps == 0 && frames < 100) {
            engine.Frame(0.1f);
            ++frames;
        }
        // Started in frame 1, so the wait ends the frame game time has grown by one second since.
        EXPECT_EQ(frames - 1, c.framesUntilResume) << "scale " << c.scale;
    }
}

TEST(Tasks, GameSecondsNeverPassAtTimeScaleZeroButRealSecondsDo) {
    Engine engine;
    Time::SetTimeScale(0);
    Waiter* game = MakeWaiter(engine, WaitGameSecond);
    Waiter* real = MakeWaiter(engine, [](Waiter& w) -> Task {
        co_await WaitForSecondsRealtime{1.0f};
        w.Note();
    });
    engine.RunFrames(120);  // two real seconds
    EXPECT_EQ(game->steps, 0);
    ASSERT_EQ(real->steps, 1);
    // The wait begins in frame 1, when real time is 1/60 s, so it is due at 1 + 1/60 s. The
    // tolerance allows one frame either way.
    EXPECT_NEAR(real->realTimes[0], 1.0 + 1.0 / 60, 1.0 / 60 + 1e-6);
    // Game time has not moved at all at scale zero, although the task resumed.
    EXPECT_EQ(real->gameTimes[0], 0.0);
}

TEST(Tasks, FixedUpdateWaitResumesOncePerPhysicsStep) {
    Engine engine;
    Waiter* w = MakeWaiter(engine, [](Waiter& self) -> Task {
        for (;;) {
            co_await WaitForFixedUpdate{};
            // EXPECT is used because ASSERT contains a plain return, which a coroutine may not
            // have.
            EXPECT_TRUE(Time::inFixedTimeStep());
            self.Note();
        }
    });
    // A frame holds 2.5 steps on average, so a wait tied to frames instead of steps would give
    // about 10 resumptions.
    for (int i = 0; i < 10; ++i) engine.Frame(0.05f);  // 25 steps in half a second
    EXPECT_EQ(w->steps, 25) << "Start runs before the first frame's steps";
}

TEST(Tasks, WaitUntilChecksEachLaterFrame) {
    Engine engine;
    bool open = false;
    Waiter* w = MakeWaiter(engine, [&open](Waiter& self) -> Task {
        co_await WaitUntil{[&open] { return open; }};
        self.Note();
    });
    engine.RunFrames(5);
    EXPECT_EQ(w->steps, 0);
    // Changed between frames, so the condition is first seen true in the very next one.
    open = true;
    engine.Frame();
    EXPECT_EQ(w->steps, 1);
}

TEST(Tasks, NestedTaskRunsToItsEndBeforeTheCallerGoesOn) {
    Engine engine;
    std::vector<int> order;
    auto inner = [&order]() -> Task {
        order.push_back(2);
        co_await WaitForNextFrame{};
        order.push_back(3);
    };
    MakeWaiter(engine, [&](Waiter&) -> Task {
        order.push_back(1);
        // Starts the inner task at once, which is why 2 is recorded in the same frame as 1. When
        // the inner task ends in the second frame the caller goes on in that frame too, so 3 and 4
        // also arrive together.
        co_await inner();
        order.push_back(4);
    });
    engine.Frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    engine.Frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(engine.tasks().Count(), 0u);
}

TEST(Tasks, DieWithDeactivationAndDestructionOfTheirObject) {
    struct Case {
        bool destroy;
    };
    for (Case c : {Case{false}, Case{true}}) {
        Engine engine;
        int resumed = 0;
        Waiter* w = MakeWaiter(engine, [&resumed](Waiter&) -> Task {
            for (;;) {
                co_await WaitForNextFrame{};
                ++resumed;
            }
        });
        engine.RunFrames(3);
        // Three frames give two resumptions, as the first one only starts the task.
        EXPECT_EQ(resumed, 2);
        if (c.destroy)
            Destroy(w->gameObject());
        else
            w->gameObject()->SetActive(false);
        engine.RunFrames(3);
        EXPECT_EQ(resumed, c.destroy ? 3 : 2) << "destroy is deferred to the frame's end; deactivation is not";
        EXPECT_EQ(engine.tasks().Count(), 0u);
    }
}

TEST(Tasks, DisablingTheBehaviourAloneKeepsItsTasks) {
    Engine engine;
    int resumed = 0;
    Waiter* w = MakeWaiter(engine, [&resumed](Waiter&) -> Task {
        for (;;) {
            co_await WaitForNextFrame{};
            ++resumed;
        }
    });
    engine.Frame();
    w->SetEnabled(false);
    engine.RunFrames(2);
    // Both frames run after the behaviour was disabled, and each resumes the task once.
    EXPECT_EQ(resumed, 2);
}

TEST(Tasks, ATaskMayStopItselfAndOthers) {
    Engine engine;
    int other = 0;
    Waiter* victim = MakeWaiter(engine, [&other](Waiter&) -> Task {
        for (;;) {
            co_await WaitForNextFrame{};
            ++other;
        }
    });
    Waiter* stopper = MakeWaiter(engine, [&](Waiter& self) -> Task {
        co_await WaitForNextFrame{};
        victim->StopCoroutine(victim->id);
        self.StopCoroutine(self.id);
        self.Note();  // still runs: stopping takes effect at the next wait
        co_await WaitForNextFrame{};
        self.Note();
    });
    engine.RunFrames(4);
    EXPECT_EQ(stopper->steps, 1);
    // The victim may have resumed once before the stopper's turn in that frame. The check leaves
    // this order open and rules out a second resumption.
    EXPECT_LE(other, 1);
    EXPECT_EQ(engine.tasks().Count(), 0u);
}

TEST(Tasks, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
    Engine engine;
    LogCapture log;
    auto* b = engine.activeScene().CreateObject("o")->AddComponent<Waiter>();
    b->gameObject()->SetActive(false);
    // The refused task must not count as running, and 0 stands for no task, as it does for one
    // that ended at once.
    EXPECT_EQ(b->StartCoroutine(WaitGameSecond(*b)), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
    EXPECT_EQ(engine.tasks().Count(), 0u);
}

TEST(Tasks, ATaskThatEndsBeforeItsFirstWaitGetsNoIdAndLeavesNoRecord) {
    Engine engine;
    auto* b = engine.activeScene().CreateObject("o")->AddComponent<Waiter>();
    int ran = 0;
    // The counter is passed as a parameter, not captured, so the reference lies in the coroutine's
    // own frame and does not depend on the lambda's life. The co_return is what makes the lambda a
    // coroutine.
    auto body = [](int& ran) -> Task {
        ++ran;
        co_return;
    };
    EXPECT_EQ(b->StartCoroutine(body(ran)), 0u);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(engine.tasks().Count(), 0u);
    // Started from inside a frame's walk too, where compacting waits for the walk's end.
    b->body = [&ran, body](Waiter&) { return body(ran); };
    // No frame has run before, so Start and its StartCoroutine happen inside this one.
    engine.RunFrames(1);
    EXPECT_EQ(b->id, 0u);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(engine.tasks().Count(), 0u);
}
