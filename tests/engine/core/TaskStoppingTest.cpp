/*
 * Checks which tasks may still resume, and whose coroutine frames must be gone, after tasks are
 * stopped by id, by deactivation, by destruction, by clearing the scheduler or by themselves.
 * Tasks write into a TaskJournal owned by the test, so the results stay readable when the
 * behaviour that ran them no longer exists. A FrameProbe inside the coroutine reports the
 * destruction of its frame. The tests let tasks reach a wait, note the resume counts, act, run
 * more frames and compare the difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
// What the test sees of every task: how often it resumed and whether its frame is gone.
struct TaskJournal {
    // Both vectors are indexed by task number without a bounds check, so they must have their full
    // size before any task starts.
    std::vector<int> resumes;
    std::vector<bool> frameGone;
};

// Lives in a task's frame; its destructor runs only when the frame is destroyed.
struct FrameProbe {
    // The destructor writes through this pointer, so the journal must outlive the frame. The tests
    // declare the journal ahead of the engine for that reason.
    TaskJournal* journal;
    size_t index;
    ~FrameProbe() { journal->frameGone[index] = true; }
};

// Runs `count` endless tasks, each resuming once per frame and touching its owner as it goes.
class Runner : public Behaviour {
public:
    TaskJournal* journal = nullptr;
    int count = 0;
    std::vector<TaskId> ids;
    int touches = 0;
    // Set to stop a task from inside task 0 at its next resumption.
    TaskId stopFromTaskZero = 0;

    // Runs up to its first wait as part of StartCoroutine and resumes from the next frame on. The
    // index is taken by value, so the coroutine frame holds its own copy.
    Task Loop(size_t index) {
        FrameProbe probe{journal, index};
        for (;;) {
            co_await WaitForNextFrame{};
            ++journal->resumes[index];
            ++touches;  // reads freed memory under the sanitizer if the owner is gone
            // The id is cleared before the stop, so the request is made once. When task 0 stops
            // itself, this call returns and the loop goes on to the next co_await, where the task
            // ends.
            if (index == 0 && stopFromTaskZero) StopCoroutine(std::exchange(stopFromTaskZero, 0));
        }
    }

protected:
    void Start() override {
        // Ids are stored in the order of the task numbers, so ids[k] belongs to the task that
        // writes to entry k of the journal.
        for (int i = 0; i < count; ++i) ids.push_back(StartCoroutine(Loop(static_cast<size_t>(i))));
    }
};

// Stops one of the runner's tasks from its own Update, with the other tasks behind it in the scheduler.
class Stopper : public Behaviour {
public:
    Runner* runner = nullptr;
    TaskId target = 0;

protected:
    void Update() override {
        // The target is cleared as it is read, so a single Update makes the request and later
        // frames do nothing.
        if (target) runner->StopCoroutine(std::exchange(target, 0));
    }
};

enum class Action { Deactivate, Destroy, StopFirst, StopMiddle, StopLast, StopFromInsideTask };

const char* Name(Action a) {
    switch (a) {
        case Action::Deactivate: return "deactivate";
        case Action::Destroy: return "destroy";
        case Action::StopFirst: return "stop first";
        case Action::StopMiddle: return "stop middle";
        case Action::StopLast: return "stop last";
        case Action::StopFromInsideTask: return "stop from inside a task";
    }
    return "?";
}
}  // namespace

TEST(TaskStopping, NothingResumesThatShouldNot) {
    // The range from one to four tasks makes the first, middle and last positions coincide in some
    // rounds and differ in others.
    for (int count = 1; count <= 4; ++count) {
        for (Action action : {Action::Deactivate, Action::Destroy, Action::StopFirst, Action::StopMiddle,
                              Action::StopLast, Action::StopFromInsideTask}) {
            SCOPED_TRACE(std::to_string(count) + " tasks, " + Name(action));
            const size_t n = static_cast<size_t>(count);
            // Declared outside the inner block so that it is still there after the engine is
            // destroyed, when the remaining frames are checked.
            TaskJournal journal{std::vector<int>(n, 0), std::vector<bool>(n, false)};
            {
                Engine engine;
                GameObject* stopperObject = engine.activeScene().CreateObject("stopper");
                auto* stopper = stopperObject->AddComponent<Stopper>();
                auto* runner = engine.activeScene().CreateObject("runner")->AddComponent<Runner>();
                runner->journal = &journal;
                runner->count = count;
                stopper->runner = runner;
                // The first frame runs Start and takes each task to its first wait; the second
                // resumes each once. Every resume count is therefore 1 when the action begins.
                engine.RunFrames(2);
                const std::vector<TaskId> ids = runner->ids;  // the runner may be gone below
                ASSERT_EQ(ids.size(), n);

                // Which tasks the action stops, and how often each may still resume after it.
                std::vector<bool> stops(n, false);
                // For a stop by id this stays 0: the Stopper acts in the next frame's Update,
                // which must come before that frame's waiting tasks resume.
                int lateResumes = 0;
                switch (action) {
                    case Action::Deactivate:
                        stops.assign(n, true);
                        runner->gameObject()->SetActive(false);
                        break;
                    case Action::Destroy:
                        stops.assign(n, true);
                        lateResumes = 1;  // destruction waits for the end of the frame
                        Destroy(runner->gameObject());
                        break;
                    case Action::StopFirst:
                    case Action::StopMiddle:
                    case Action::StopLast: {
                        // With one task all three positions are 0. With two, middle and last are
                        // both 1; with three they are 0, 1 and 2; with four the middle is 2 and
                        // the last 3.
                        const size_t k = action == Action::StopFirst ? 0 : action == Action::StopLast ? n - 1 : n / 2;
                        stops[k] = true;
                        stopper->target = ids[k];
                        break;
                    }
                    case Action::StopFromInsideTask:
                        // Task 0 resumes ahead of the last task, so with two or more the last one
                        // is stopped in the same pass before its turn comes, and gets no further
                        // resumption.
                        stops[n - 1] = true;  // the last task, or task 0 itself when it is alone
                        lateResumes = n == 1 ? 1 : 0;  // alone, it has resumed before it stops itself
                        runner->stopFromTaskZero = ids[n - 1];
                        break;
                }
                // Taken after the action but before any further frame, so the differences below
                // count just the next four frames.
                const std::vector<int> before = journal.resumes;
                engine.RunFrames(4);
                // With three tasks and the middle one stopped, the counts go from 1, 1, 1 to 5, 1,
                // 5. The untouched tasks must gain exactly four, which shows that removing a
                // neighbour neither skips nor repeats them.
                for (size_t i = 0; i < n; ++i) {
                    if (stops[i]) {
                        EXPECT_EQ(journal.resumes[i], before[i] + lateResumes) << "task " << i;
                        EXPECT_TRUE(journal.frameGone[i]) << "task " << i << " frame kept";
                        EXPECT_FALSE(engine.tasks().IsRunning(ids[i])) << "task " << i;
                    } else {
                        EXPECT_EQ(journal.resumes[i], before[i] + 4) << "task " << i;
                        EXPECT_FALSE(journal.frameGone[i]) << "task " << i;
                        EXPECT_TRUE(engine.tasks().IsRunning(ids[i])) << "task " << i;
                    }
                }
                const auto stopped = static_cast<size_t>(std::count(stops.begin(), stops.end(), true));
                // A stopped task must also leave the scheduler's count, not merely stay silent.
                EXPECT_EQ(engine.tasks().Count(), n - stopped);
            }
            // The engine's end destroys every frame still running.
            for (size_t i = 0; i < n; ++i) EXPECT_TRUE(journal.frameGone[i]) << "task " << i << " leaked";
        }
    }
}

TEST(TaskStopping, ClearStopsEveryTaskAndDestroysItsFrame) {
    for (int count = 1; count <= 4; ++count) {
        SCOPED_TRACE(std::to_string(count) + " tasks");
        const size_t n = static_cast<size_t>(count);
        TaskJournal journal{std::vector<int>(n, 0), std::vector<bool>(n, false)};
        Engine engine;
        auto* runner = engine.activeScene().CreateObject("runner")->AddComponent<Runner>();
        runner->journal = &journal;
        runner->count = count;
        engine.RunFrames(2);
        // Called between frames, with every task suspended at a wait. The frames must be gone when
        // it returns, without another frame being run.
        engine.tasks().Clear();
        EXPECT_EQ(engine.tasks().Count(), 0u);
        for (size_t i = 0; i < n; ++i) EXPECT_TRUE(journal.frameGone[i]) << "task " << i;
        const std::vector<int> before = journal.resumes;
        // The runner is still alive and active here, so a task left behind would show up as a
        // raised count.
        engine.RunFrames(2);
        EXPECT_EQ(journal.resumes, before);
    }
}

namespace {
// Its task is started or awaited by another behaviour.
class Worker : public Behaviour {
public:
    TaskJournal* journal = nullptr;
    int steps = 0;

    // A member coroutine keeps using this worker after every wait, whoever started it. That is why
    // its life must be tied to the worker and not just to the behaviour that called
    // StartCoroutine.
    Task Work() {
        FrameProbe probe{journal, 0};
        for (;;) {
            co_await WaitForNextFrame{};
            ++journal->resumes[0];
            ++steps;  // reads freed memory under the sanitizer if the worker is gone
        }
    }
};

class Boss : public Behaviour {
public:
    Worker* worker = nullptr;
    bool awaitsTheWork = false;
    int wentOn = 0;

    // The awaited work is endless, so the line after the wait can be reached only if a stopped
    // task were taken for a finished one.
    Task Lead() {
        co_await worker->Work();
        ++wentOn;
    }

protected:
    // Either way the boss is the one that starts the task, while the code that resumes belongs to
    // the worker. The worker pointer must be set before the first frame, when this runs.
    void Start() override { StartCoroutine(awaitsTheWork ? Lead() : worker->Work()); }
};

enum class WorkerEnd { DestroyObject, DestroyBehaviour, Deactivate };
}  // namespace

TEST(TaskStopping, ATaskStopsWhenTheBehaviourWhoseCodeRunsGoes) {
    for (bool awaits : {true, false}) {
        for (WorkerEnd end : {WorkerEnd::DestroyObject, WorkerEnd::DestroyBehaviour, WorkerEnd::Deactivate}) {
            SCOPED_TRACE(std::string(awaits ? "awaited by the boss's task" : "started by the boss") + ", " +
                         (end == WorkerEnd::DestroyObject      ? "worker object destroyed"
                          : end == WorkerEnd::DestroyBehaviour ? "worker behaviour destroyed"
                                                               : "worker object deactivated"));
            TaskJournal journal{{0}, {false}};
            Engine engine;
            auto* worker = engine.activeScene().CreateObject("worker")->AddComponent<Worker>();
            worker->journal = &journal;
            auto* boss = engine.activeScene().CreateObject("boss")->AddComponent<Boss>();
            boss->worker = worker;
            boss->awaitsTheWork = awaits;
            engine.RunFrames(3);
            // The count is one in both modes: a task being awaited is not counted apart from the
            // task that waits for it.
            ASSERT_EQ(engine.tasks().Count(), 1u);
            // The task starts in the first of the three frames and resumes in the other two, so
            // this is 2.
            const int before = journal.resumes[0];
            ASSERT_GT(before, 0);

            int lateResumes = 1;  // destruction waits for the end of the frame
            switch (end) {
                case WorkerEnd::DestroyObject: Destroy(worker->gameObject()); break;
                case WorkerEnd::DestroyBehaviour: Destroy(worker); break;
                case WorkerEnd::Deactivate:
                    worker->gameObject()->SetActive(false);
                    lateResumes = 0;
                    break;
            }
            engine.RunFrames(3);
            EXPECT_EQ(journal.resumes[0], before + lateResumes);
            EXPECT_TRUE(journal.frameGone[0]);
            // The boss's own object is still active, yet its task must be gone as well, because
            // the work it waited for can no longer finish.
            EXPECT_EQ(engine.tasks().Count(), 0u);
            EXPECT_EQ(boss->wentOn, 0) << "the boss's task stops with the work it waits for";
        }
    }
}

namespace {
class Starter : public Behaviour {};
}  // namespace

TEST(TaskStopping, ATaskOverBeforeItsFirstWaitReportsNoId) {
    enum class Body { EndsAtOnce, StopsItselfAtOnce, Waits };
    for (Body body : {Body::EndsAtOnce, Body::StopsItselfAtOnce, Body::Waits}) {
        SCOPED_TRACE(static_cast<int>(body));
        Engine engine;
        auto* s = engine.activeScene().CreateObject("s")->AddComponent<Starter>();
        int ran = 0;
        // The coroutine reads its captures through the lambda object and not from its own frame,
        // so the lambda is kept in a named variable that lasts as long as the task.
        auto task = [&ran, body, s]() -> Task {
            ++ran;
            // The task asks for its own stop while StartCoroutine is still running it, before the
            // caller has an id. It carries on to the wait below and ends there.
            if (body == Body::StopsItselfAtOnce) s->StopAllCoroutines();
            if (body != Body::EndsAtOnce) co_await WaitForNextFrame{};
            ++ran;
        };
        const TaskId id = s->StartCoroutine(task());
        // An id is given only to a task that is still waiting when StartCoroutine returns; the
        // other two are already over and yield 0.
        EXPECT_EQ(id != 0, body == Body::Waits);
        EXPECT_EQ(engine.tasks().Count(), body == Body::Waits ? 1u : 0u);
        engine.RunFrames(2);
        // A task that ends at once or waits passes both increments and gives 2. The one that stops
        // itself is cut off at the wait, after the first.
        EXPECT_EQ(ran, body == Body::StopsItselfAtOnce ? 1 : 2);
        EXPECT_EQ(engine.tasks().Count(), 0u);
    }
}
