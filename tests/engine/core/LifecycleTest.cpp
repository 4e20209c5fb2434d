/*
 * Pins down when and in which order the engine makes its lifecycle calls. The tests build objects
 * with CallRecorder or a small local behaviour, run frames of a chosen length and compare the
 * journal with an exact list. Awake and OnEnable come at once when a component is added to an
 * active object, while Start and the per-frame calls wait for Frame. Journals are often cleared
 * between steps, so that a comparison covers only the step just taken. FixedUpdate entries are
 * filtered out where the frame length does not settle how many there are.
 */
#include <gtest/gtest.h>

#include "CallRecorder.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {
// Writes one entry each time a frame reaches its end, through a coroutine that never finishes by
// itself.
class EndOfFrameNoter : public Behaviour {
public:
    explicit EndOfFrameNoter(std::vector<std::string>& j) : journal(j) {}
    std::vector<std::string>& journal;

protected:
    // Starting the coroutine in Start means that its first wait already falls in the first frame,
    // so that frame gets an "endOfFrame" entry.
    void Start() override { StartCoroutine(Run()); }
    Task Run() {
        for (;;) {
            co_await WaitForEndOfFrame{};
            journal.push_back("endOfFrame");
        }
    }
};
}  // namespace

TEST(Lifecycle, FirstFrameRunsCallsInEngineOrder) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject* o = engine.activeScene().CreateObject("o");
    o->AddComponent<CallRecorder>(j, "a");
    o->AddComponent<EndOfFrameNoter>(j);
    // Both calls were made inside AddComponent, before any frame. The noter writes nothing until
    // its coroutine runs.
    EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    j.clear();
    engine.Frame(0.02f);  // exactly one physics step
    EXPECT_EQ(j, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "endOfFrame"}));
}

TEST(Lifecycle, FixedUpdateCountFollowsGameTime) {
    struct Case {
        float delta, scale;
        int frames, expectedSteps;
    };
    // A step is 0.02 s of scaled time, so one second gives 50. The cases: 60 frames of 1/60 s give
    // 50, at half speed 25, at scale 0 none. Ten frames of 0.1 s also make one second, so a long
    // frame has to run five steps to catch up.
    for (Case c : {Case{1.f / 60, 1, 60, 50}, Case{1.f / 60, 0.5f, 60, 25}, Case{1.f / 60, 0, 60, 0},
                   Case{0.1f, 1, 10, 50}}) {
        std::vector<std::string> j;
        Engine engine;
        engine.activeScene().CreateObject("o")->AddComponent<CallRecorder>(j, "a");
        // Set after the engine has been created and before the first frame, so the scale holds for
        // the whole measured time.
        Time::SetTimeScale(c.scale);
        for (int i = 0; i < c.frames; ++i) engine.Frame(c.delta);
        EXPECT_EQ(std::count(j.begin(), j.end(), "a.FixedUpdate"), c.expectedSteps)
            << "delta " << c.delta << " scale " << c.scale;
    }
}

TEST(Lifecycle, TemplateFieldsAreInPlaceBeforeAwake) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    CallRecorder* made = nullptr;
    Template recipe("thing", [&](GameObject& root) {
        made = root.AddComponent<CallRecorder>(j, "t");
        // Assigned after AddComponent has returned. For Awake to see 42, a template has to hold
        // back Awake until the whole recipe has run; otherwise it would see 0, and -1 would mean
        // that it never ran.
        made->setBeforeAwake = 42;
        GameObject* child = NewGameObject("child", root.transform());
        child->AddComponent<CallRecorder>(j, "c");
    });
    GameObject* o = Instantiate(recipe, {1, 2, 0}, 30);
    EXPECT_EQ(made->seenInAwake, 42);
    EXPECT_EQ(o->name, "thing");
    EXPECT_FLOAT_EQ(o->transform()->position().x, 1);
    EXPECT_FLOAT_EQ(o->transform()->rotation(), 30);
    // The root gets both of its calls before the child gets its first; the tree is not walked once
    // for Awake and again for OnEnable.
    EXPECT_EQ(j, (std::vector<std::string>{"t.Awake", "t.OnEnable", "c.Awake", "c.OnEnable"}));
}

TEST(Lifecycle, DeactivationDisablesTreeAndReactivationEnablesIt) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject* parent = engine.activeScene().CreateObject("p");
    GameObject* child = engine.activeScene().CreateObject("c", parent->transform());
    parent->AddComponent<CallRecorder>(j, "p");
    child->AddComponent<CallRecorder>(j, "c");
    engine.Frame();
    j.clear();
    // Takes effect inside the call, without waiting for a frame, and goes through the tree with
    // the parent first.
    parent->SetActive(false);
    EXPECT_EQ(j, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched by its parent. That is why reactivating the parent brings
    // the child back without a call on the child.
    EXPECT_TRUE(child->activeSelf());
    j.clear();
    engine.Frame();
    EXPECT_TRUE(j.empty()) << "inactive objects get no per-frame calls";
    parent->SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject* o = engine.activeScene().CreateObject("o");
    // Has to come before AddComponent, which would otherwise wake the recorder at once.
    o->SetActive(false);
    o->AddComponent<CallRecorder>(j, "a");
    engine.Frame();
    EXPECT_TRUE(j.empty());
    o->SetActive(true);
    engine.Frame(0.01f);
    // Everything from Awake on happens only now, and once: the frame spent inactive has neither
    // woken nor started it.
    EXPECT_EQ(Without(j, "Fixed"), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, DisabledBehaviourGetsNoPerFrameCallsAndNoStart) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    auto* b = engine.activeScene().CreateObject("o")->AddComponent<CallRecorder>(j, "a");
    // The recorder was already awake and enabled, so this adds an OnDisable that the next line
    // clears away.
    b->SetEnabled(false);
    j.clear();
    engine.RunFrames(3);
    EXPECT_TRUE(j.empty());
    b->SetEnabled(true);
    engine.Frame(0.01f);
    // No second Awake: only Start was still owed. It waited through three frames and runs in the
    // first one with the behaviour enabled.
    EXPECT_EQ(Without(j, "Fixed"), (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    struct Killer : Behaviour {
        GameObject* victim = nullptr;
        // Runs in the middle of the frame, while the victim's calls show up at its end.
        void Update() override { Destroy(victim); }
    };
    GameObject* victim = engine.activeScene().CreateObject("victim");
    victim->AddComponent<CallRecorder>(j, "v");
    GameObject* child = engine.activeScene().CreateObject("child", victim->transform());
    child->AddComponent<CallRecorder>(j, "c");
    GameObject* killerObject = engine.activeScene().CreateObject("killer");
    killerObject->AddComponent<Killer>()->victim = victim;
    // The raw pointers cannot tell whether their objects still exist after the frame; these
    // handles can.
    Ref<GameObject> victimRef = victim, childRef = child;
    engine.Frame(0.01f);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    // Takes the last four entries, past the wake-up and per-frame ones. The whole tree is disabled
    // before any of it gets OnDestroy, with the parent first in both rounds.
    const auto tail = std::vector<std::string>(j.end() - 4, j.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"v.OnDisable", "c.OnDisable", "v.OnDestroy", "c.OnDestroy"}));
    // Only the killer is left.
    EXPECT_EQ(engine.activeScene().ObjectCount(), 1u);
}

TEST(Lifecycle, DestroyedChildLeavesItsParent) {
    Engine engine;
    GameObject* parent = engine.activeScene().CreateObject("p");
    GameObject* child = engine.activeScene().CreateObject("c", parent->transform());
    Destroy(child);
    EXPECT_EQ(parent->transform()->childCount(), 1) << "still there until the frame ends";
    engine.Frame();
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST(Lifecycle, ObjectsCreatedDuringUpdateStartNextFrame) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    // Spawns a single object, on its first Update. The flag keeps the second frame from adding
    // another recorder to the journal.
    struct Spawner : Behaviour {
        std::vector<std::string>* journal;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            NewGameObject("spawned")->AddComponent<CallRecorder>(*journal, "s");
        }
    };
    // The journal pointer is filled in after AddComponent, which is early enough because Update
    // first runs in the frame below.
    engine.activeScene().CreateObject("spawner")->AddComponent<Spawner>()->journal = &j;
    engine.Frame(0.01f);
    // The object was born during Update, yet it gets no LateUpdate in the same frame, since its
    // Start is still to come.
    EXPECT_EQ(j, (std::vector<std::string>{"s.Awake", "s.OnEnable"})) << "no per-frame call before Start";
    j.clear();
    engine.Frame(0.01f);
    EXPECT_EQ(Without(j, "Fixed"), (std::vector<std::string>{"s.Start", "s.Update", "s.LateUpdate"}));
}

namespace {
// Writes its label on Update and may flip another behaviour's enabled flag when it runs.
class OrderNoter : public Behaviour {
public:
    OrderNoter(std::vector<std::string>& j, std::string label) : journal(j), name(std::move(label)) {}
    std::vector<std::string>& journal;
    std::string name;
    Behaviour* flip = nullptr;
    bool flipTo = false;

protected:
    void Update() override {
        journal.push_back(name);
        // Clears flip before acting on it, so the change is made once and later frames leave the
        // target alone.
        if (flip) std::exchange(flip, nullptr)->SetEnabled(flipTo);
    }
};
}  // namespace

TEST(Lifecycle, ReenabledBehavioursKeepTheirCreationOrderAndChangesDuringAWalkTakeEffectInIt) {
    struct Case {
        const char* name;
        // Indexes into the three behaviours made below, in creation order: 0 is a, 1 is b, 2 is c.
        int flipper, target;  // which behaviour flips which during the measured frame; -1 for none
        bool disableBefore;   // the target is disabled before the frame
        bool flipTo;
        std::vector<std::string> expected;
    };
    for (const Case& c : {
             // What counts is whether the walk has already passed the target. If a enables c, the
             // walk still reaches it and gives a, b, c. If c enables a, its turn is over and the
             // frame gives b, c. If a disables c, it is left out at once. A behaviour that
             // disables itself has already written its label.
             Case{"re-enabled between frames", -1, 1, true, true, {"a", "b", "c"}},
             Case{"disabled between frames", -1, 1, true, false, {"a", "c"}},
             Case{"an earlier one enables a later one", 0, 2, true, true, {"a", "b", "c"}},
             Case{"an earlier one disables a later one", 0, 2, false, false, {"a", "b"}},
             Case{"a later one enables an earlier one", 2, 0, true, true, {"b", "c"}},
             Case{"one disables and re-enables itself", 1, 1, false, false, {"a", "b", "c"}},
         }) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> j;
        Engine engine;
        std::vector<OrderNoter*> b;
        for (const char* label : {"a", "b", "c"})
            b.push_back(engine.activeScene().CreateObject(label)->AddComponent<OrderNoter>(j, label));
        // Lets everyone start before anything is switched, so the measured frame shows plain
        // updates only.
        engine.Frame();
        if (c.disableBefore) b[static_cast<size_t>(c.target)]->SetEnabled(false);
        // Gives the walk a frame without the target, so that re-enabling must put it back in its
        // old place and not at the end.
        engine.Frame();
        if (c.flipper < 0) {
            b[static_cast<size_t>(c.target)]->SetEnabled(c.flipTo);
        } else {
            b[static_cast<size_t>(c.flipper)]->flip = b[static_cast<size_t>(c.target)];
            b[static_cast<size_t>(c.flipper)]->flipTo = c.flipTo;
        }
        // Removes the entries of both preparing frames.
        j.clear();
        engine.Frame();
        EXPECT_EQ(j, c.expected);
        // Only the last case gets here: -1 matches no target, and the other flippers act on
        // someone else.
        if (c.flipper == c.target) {
            // Disabled while it ran; back on, it keeps its place.
            b[1]->SetEnabled(true);
            j.clear();
            engine.Frame();
            EXPECT_EQ(j, (std::vector<std::string>{"a", "b", "c"}));
        }
    }
}
