/*
 * Changes a parent's active state from inside an OnEnable or OnDisable call and checks that nobody
 * is left half switched. The parent carries two Togglers and each of its two children carries one.
 * Every case arms a hook on a single Toggler and then makes the outer SetActive call; the hook
 * calls SetActive on the parent with the opposite value while the outer call is still under way.
 * Afterwards the call lists, the active flags and the Update counts of one more frame must all
 * agree with the hook's request.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
// Notes its enable, disable and Update calls; a hook may run once from OnEnable or OnDisable.
class Toggler : public Behaviour {
public:
    std::vector<std::string> calls;
    std::function<void()> onEnableHook, onDisableHook;
    int updates = 0;

protected:
    void OnEnable() override {
        calls.push_back("OnEnable");
        // The hook is emptied before it runs, because its SetActive may bring this same method up
        // again. With the member already null, the nested call only records itself and the
        // recursion ends.
        if (auto hook = std::exchange(onEnableHook, nullptr)) hook();
    }
    void OnDisable() override {
        calls.push_back("OnDisable");
        if (auto hook = std::exchange(onDisableHook, nullptr)) hook();
    }
    void Update() override { ++updates; }
};

// The enable and disable calls of one behaviour must alternate, starting with OnEnable, and the last one
// must match whether the engine now treats it as enabled.
void ExpectConsistent(const Toggler& t, const std::string& who) {
    // Even positions must hold OnEnable and odd ones OnDisable. A list of OnEnable, OnDisable,
    // OnDisable fails at call 2, which is how a doubled notification shows up.
    for (size_t i = 0; i < t.calls.size(); ++i)
        EXPECT_EQ(t.calls[i], i % 2 == 0 ? "OnEnable" : "OnDisable") << who << " call " << i;
    // An empty list counts as disabled, so a behaviour that was never enabled passes as long as
    // the engine agrees.
    const bool lastEnabled = !t.calls.empty() && t.calls.back() == "OnEnable";
    EXPECT_EQ(lastEnabled, t.isActiveAndEnabled()) << who;
}
}  // namespace

TEST(ReentrantActivation, SetActiveFromEnableOrDisableLeavesEveryBehaviourConsistent) {
    enum class Hook { ParentFirstDisable, ParentFirstEnable, ChildDisable, ChildEnable, SecondDisable };
    struct Case {
        const char* name;
        bool deactivateFirst;  // the outer call deactivates the parent, else it reactivates it
        Hook hook;
        bool hookActivates;
    };
    for (Case c : {
             Case{"OnDisable reactivates its own object", true, Hook::ParentFirstDisable, true},
             Case{"second OnDisable reactivates its own object", true, Hook::SecondDisable, true},
             Case{"OnEnable deactivates its own object", false, Hook::ParentFirstEnable, false},
             Case{"a child's OnDisable reactivates the parent", true, Hook::ChildDisable, true},
             Case{"a child's OnEnable deactivates the parent", false, Hook::ChildEnable, false},
         }) {
        SCOPED_TRACE(c.name);
        Engine engine;
        GameObject* parent = engine.activeScene().CreateObject("parent");
        GameObject* child = engine.activeScene().CreateObject("child", parent->transform());
        GameObject* child2 = engine.activeScene().CreateObject("child2", parent->transform());
        auto* p1 = parent->AddComponent<Toggler>();
        auto* p2 = parent->AddComponent<Toggler>();
        auto* c1 = child->AddComponent<Toggler>();
        auto* c2 = child2->AddComponent<Toggler>();
        // The hooks are armed only after this set-up, so the enable and disable calls made by
        // creation and by the first deactivation cannot use them up.
        engine.Frame();
        if (!c.deactivateFirst) parent->SetActive(false);

        auto act = [parent, activate = c.hookActivates] { parent->SetActive(activate); };
        switch (c.hook) {
            case Hook::ParentFirstDisable: p1->onDisableHook = act; break;
            case Hook::ParentFirstEnable: p1->onEnableHook = act; break;
            case Hook::ChildDisable: c1->onDisableHook = act; break;
            case Hook::ChildEnable: c1->onEnableHook = act; break;
            case Hook::SecondDisable: p2->onDisableHook = act; break;
        }
        // The armed hook runs inside this call, so two requests for the parent overlap here and
        // the inner one is the later.
        parent->SetActive(!c.deactivateFirst);

        EXPECT_EQ(parent->activeSelf(), c.hookActivates) << "the latest request wins";
        const std::vector<std::pair<Toggler*, std::string>> all{{p1, "p1"}, {p2, "p2"}, {c1, "c1"}, {c2, "c2"}};
        for (const auto& [t, who] : all) {
            ExpectConsistent(*t, who);
            EXPECT_EQ(t->isActiveAndEnabled(), c.hookActivates) << who;
        }
        // Earlier frames have already raised the counters, so the next frame is measured as a
        // difference.
        std::vector<int> before;
        for (const auto& [t, who] : all) before.push_back(t->updates);
        engine.Frame();
        // Exactly one update is wanted from an enabled behaviour: zero would mean it was left out
        // of the frame, two that it was entered twice.
        for (size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(all[i].first->updates - before[i], c.hookActivates ? 1 : 0) << all[i].second;
    }
}
