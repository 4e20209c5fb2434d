/*
 * Exercises listener lists, above all what happens when a list changes while it is being raised.
 * Listeners write to a local vector or counter, so the tests compare exactly who was called and in
 * what order. Removal is tried by id, by owner, by clearing, through a ScopedListener and through
 * the death of the owner. The rules that emerge are that a removal counts at once, even in the
 * raise under way, while an addition waits for the next raise.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Events.h"

using namespace engine;

TEST(CallbackList, RemovalIsExactById) {
    CallbackList<int> list;
    std::vector<std::string> calls;
    // Each listener writes its name followed by the raised value, so "a" raised with 1 gives "a1".
    // The name is captured by value because the parameter is gone once add returns.
    auto add = [&](std::string name) { return list.Add([&calls, name](int v) { calls.push_back(name + std::to_string(v)); }); };
    ListenerId a = add("a"), b = add("b");
    add("c");
    EXPECT_TRUE(list.Remove(b));
    EXPECT_FALSE(list.Remove(b)) << "a second removal finds nothing";
    list.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1"}));
    EXPECT_TRUE(list.Remove(a));
    EXPECT_EQ(list.Count(), 1u);
}

TEST(CallbackList, RaisingAnEmptyListDoesNothing) {
    CallbackList<> list;
    EXPECT_FALSE(list.HasListeners());
    list.Invoke();
    // A list that has been emptied again must behave like one that never had a listener.
    ListenerId id = list.Add([] {});
    list.Remove(id);
    EXPECT_FALSE(list.HasListeners());
    list.Invoke();
}

TEST(CallbackList, ListenersMayRemoveThemselvesAndOthersDuringARaise) {
    CallbackList<> list;
    std::vector<char> calls;
    // Declared before the lambdas, which capture them by reference: the first listener reads a and
    // c only when it runs, after both ids have been assigned.
    ListenerId a = 0, b = 0, c = 0;
    a = list.Add([&] {
        calls.push_back('a');
        list.Remove(a);  // itself
        list.Remove(c);  // one not yet called
    });
    b = list.Add([&] { calls.push_back('b'); });
    c = list.Add([&] { calls.push_back('c'); });
    // The first listener removes itself and c, then the walk goes on to b, which must not be
    // skipped. That gives a, b now and b alone in the next raise.
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'b'}));
    calls.clear();
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<char>{'b'}));
    EXPECT_EQ(list.Count(), 1u);
    (void)b;
}

TEST(CallbackList, ListenersAddedDuringARaiseWaitForTheNextOne) {
    CallbackList<> list;
    int late = 0;
    // Each raise adds one more inner listener. The first raise adds one without calling it, so
    // late stays 0; the second calls that one, so late becomes 1, and the listener it adds in turn
    // waits again.
    list.Add([&] { list.Add([&] { ++late; }); });
    list.Invoke();
    EXPECT_EQ(late, 0);
    list.Invoke();
    EXPECT_EQ(late, 1);
}

TEST(CallbackList, NestedRaisesSeeRemovalsAtOnce) {
    CallbackList<int> list;
    std::vector<int> seen;
    ListenerId second = 0;
    list.Add([&](int depth) {
        seen.push_back(depth);
        // Only the outer raise removes and raises again, which also stops the recursion. Trace: 0
        // is noted, second is removed, the inner raise notes 1, and neither raise reaches second,
        // so no 100 or 101 appears.
        if (depth == 0) {
            list.Remove(second);
            list.Invoke(1);
        }
    });
    second = list.Add([&](int depth) { seen.push_back(100 + depth); });
    list.Invoke(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

TEST(CallbackList, AListenerWhoseOwnerDiedIsDroppedLoudlyInDebug) {
    Engine engine;
    Debug::SetDebugBuildOverride(1);
    CallbackList<> list;
    int calls = 0;
    GameObject* owner = engine.activeScene().CreateObject("owner");
    // Passing the owner ties the listener to that object's life, although nothing here removes it
    // explicitly.
    list.Add([&] { ++calls; }, owner);
    Destroy(owner);
    // Destroy is deferred, so the owner is really gone only after this frame. The raise below is
    // where the list notices.
    engine.Frame();
    LogCapture log;
    list.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "destroyed without removing"));
    Debug::SetDebugBuildOverride(-1);
}

TEST(DesignerEvent, RemoveAllListenersKeepsWiredCallbacks) {
    DesignerEvent<float> event;
    std::vector<std::string> calls;
    // Wired callbacks and runtime listeners are raised together, but RemoveAllListeners clears
    // only the runtime ones.
    event.Wire([&](float) { calls.push_back("wired"); });
    event.AddListener([&](float) { calls.push_back("runtime1"); });
    ListenerId two = event.AddListener([&](float) { calls.push_back("runtime2"); });
    EXPECT_TRUE(event.RemoveListener(two));
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"wired", "runtime1"}));
    event.RemoveAllListeners();
    calls.clear();
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"wired"}));
}

namespace {
enum class Removal { Clear, RemoveOwnedBy, RemoveEach };
const char* Name(Removal r) {
    switch (r) {
        case Removal::Clear: return "Clear";
        case Removal::RemoveOwnedBy: return "RemoveOwnedBy";
        case Removal::RemoveEach: return "Remove";
    }
    return "?";
}
}  // namespace

// Runs each way of removing with one to three listeners, both from outside and from within a
// raise: 3 x 3 x 2 = 18 combinations. The small counts put the removed entries at different
// distances from the one that is running.
TEST(CallbackList, RemovedListenersNeverFireAgainWhereverTheRemovalHappens) {
    for (Removal removal : {Removal::Clear, Removal::RemoveOwnedBy, Removal::RemoveEach}) {
        for (int count = 1; count <= 3; ++count) {
            for (bool insideRaise : {false, true}) {
                SCOPED_TRACE(std::string(Name(removal)) + ", " + std::to_string(count) + " listeners, " +
                             (insideRaise ? "inside a raise" : "outside"));
                // Bare objects that serve only as owner identities. Both are declared before the
                // list, so they outlive it.
                Object owner, bystanderOwner;
                CallbackList<> list;
                std::vector<std::string> calls;
                std::vector<ListenerId> ids;
                // Lets L0 perform the removal once, and only in the cases where it should happen
                // inside a raise.
                bool armed = false;
                // Captures by reference, so it sees the ids added further down, not the empty
                // vector of this moment.
                auto remove = [&] {
                    switch (removal) {
                        case Removal::Clear: list.Clear(); break;
                        case Removal::RemoveOwnedBy: list.RemoveOwnedBy(&owner); break;
                        case Removal::RemoveEach:
                            for (ListenerId id : ids) list.Remove(id);
                            break;
                    }
                };
                for (int i = 0; i < count; ++i) {
                    const std::string name = "L" + std::to_string(i);
                    // name and i are captured by value because they change or die with each pass
                    // of the loop, while the listener is called later.
                    ids.push_back(list.Add(
                        [&, name, i] {
                            calls.push_back(name);
                            if (i == 0 && armed) {
                                armed = false;
                                remove();
                            }
                        },
                        &owner));
                }
                // Not one of the removed listeners, except for Clear.
                list.Add([&] { calls.push_back("bystander"); }, &bystanderOwner);
                // Clear takes the bystander too. The other two ways must leave it, since it has a
                // different owner and its id is not in ids.
                const bool bystanderStays = removal != Removal::Clear;

                if (insideRaise) {
                    armed = true;
                    list.Invoke();
                    std::vector<std::string> expected{"L0"};  // the others were removed before their turn
                    if (bystanderStays) expected.push_back("bystander");
                    EXPECT_EQ(calls, expected) << "the raise that removed them";
                } else {
                    remove();
                }
                // Checked after the raise has finished, so entries removed in the middle of it
                // must no longer be counted.
                EXPECT_EQ(list.Count(), bystanderStays ? 1u : 0u);
                EXPECT_EQ(list.HasListeners(), bystanderStays);
                // Raises twice, so a removal that held for just one raise would show up in the
                // second.
                for (int raise = 0; raise < 2; ++raise) {
                    calls.clear();
                    list.Invoke();
                    EXPECT_EQ(calls, bystanderStays ? std::vector<std::string>{"bystander"}
                                                    : std::vector<std::string>{});
                }
            }
        }
    }
}

namespace {
// Listens to a list for as long as it lives, as game behaviours keep their listeners.
class Subscriber : public Behaviour {
public:
    // Destroyed together with the behaviour, which is what takes the listener off the list.
    ScopedListener listener;
    int heard = 0;
};
}  // namespace

TEST(ScopedListener, RemovesItsListenerWhenItGoesWhereverThatHappens) {
    enum class End { Scope, Reset, ReassignedOver, ResetInsideARaise, ListGoesFirst };
    for (End end : {End::Scope, End::Reset, End::ReassignedOver, End::ResetInsideARaise, End::ListGoesFirst}) {
        SCOPED_TRACE(static_cast<int>(end));
        // On the heap so that one case can destroy the list while the ScopedListener is still
        // alive.
        auto list = std::make_unique<CallbackList<>>();
        int heard = 0, other = 0;
        // A plain listener that nobody removes. It proves that each ending takes away only its own
        // entry.
        list->Add([&] { ++other; });
        {
            ScopedListener listener;
            // The variable is declared first and assigned afterwards because the callback refers
            // to it, to reset it from inside its own call.
            listener = list->Listen([&] {
                ++heard;
                if (end == End::ResetInsideARaise) listener.Reset();
            });
            EXPECT_TRUE(listener.IsListening());
            list->Invoke();
            EXPECT_EQ(heard, 1);
            switch (end) {
                case End::Scope: break;
                case End::Reset: listener.Reset(); break;
                // The new listener is registered before the assignment drops the old one. The old
                // callback must fall silent, and the new one goes at the end of the block.
                case End::ReassignedOver: listener = list->Listen([&] { other += 10; }); break;
                case End::ResetInsideARaise: break;  // it reset itself above
                case End::ListGoesFirst: list.reset(); break;
            }
            // Reassigning leaves a live listener behind. When the list went first, the handle must
            // report that it no longer listens, although nobody reset it.
            EXPECT_EQ(listener.IsListening(), end == End::Scope || end == End::ReassignedOver);
        }  // the listener's destructor runs here, after the list when it went first
        // With the list gone there is nothing left to raise; that case is about the destructor
        // above coping with a dead list.
        if (!list) continue;
        list->Invoke();
        EXPECT_EQ(heard, 1) << "never heard again";
        EXPECT_EQ(list->Count(), 1u) << "only the plain listener is left";
    }
}

TEST(ScopedListener, AListenerKeptByABehaviourGoesWithItQuietly) {
    Engine engine;
    Debug::SetDebugBuildOverride(1);
    CallbackList<> list;
    auto* s = engine.activeScene().CreateObject("subscriber")->AddComponent<Subscriber>();
    // The callback holds a raw pointer to the behaviour, so it must be off the list before the
    // behaviour's memory goes. The same object is also given as the owner.
    s->listener = list.Listen([s] { ++s->heard; }, s);
    list.Invoke();
    EXPECT_EQ(s->heard, 1);
    Destroy(s->gameObject());
    engine.Frame();
    LogCapture log;
    list.Invoke();
    EXPECT_EQ(list.Count(), 0u);
    // A plain listener whose owner died is dropped with an error. Here the ScopedListener member
    // has already removed the entry, so the raise finds nothing to complain about.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "destroyed without removing")) << "it was removed, not dropped";
    Debug::SetDebugBuildOverride(-1);
}
