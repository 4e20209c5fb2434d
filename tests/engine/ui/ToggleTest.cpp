/*
 * Checks single toggles, and groups that keep at most one member on, through taps and direct
 * calls. Listeners record each reported change in order, so the tests can tell silent changes from
 * announced ones and see which toggle was told first. A group acts at two moments: on its first
 * frame, when it may have to turn a toggle on, and whenever a member changes. Tests that check
 * only later changes therefore run a frame and clear the record first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace {
// Three toggles side by side in one group, each recording its value-changed calls.
struct ToggleRow {
    ToggleRow(UiTestScene& ui, bool allowSwitchOff) {
        // The group is made in the current engine's active scene, so an engine must be alive
        // before a row is built.
        group = engine::Engine::Current().activeScene().CreateObject("group")->AddComponent<ToggleGroup>();
        group->allowSwitchOff = allowSwitchOff;
        for (int i = 0; i < 3; ++i) {
            Toggle* t = ui.Add<Toggle>("t" + std::to_string(i), {100.f * i, 0, 100, 100});
            t->SetGroup(group);
            // Added after the toggle has joined, so calls made while joining are not recorded. It
            // keeps this, so a row must not be copied or moved.
            t->onValueChanged.AddListener([this, i](bool on) { changes.push_back({i, on}); });
            toggles.push_back(t);
        }
    }
    static Vector2 Spot(int i) { return {100.f * i + 50, 50}; }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    // Toggle index and its new state, in the order the calls arrived.
    std::vector<std::pair<int, bool>> changes;
};
}  // namespace

TEST(Toggle, ClickFlipsItAndNotifies) {
    std::vector<bool> seen;
    Engine engine;
    UiTestScene ui(engine);
    auto* toggle = ui.Add<Toggle>("t", {0, 0, 100, 100});
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    ui.Tap({50, 50});
    EXPECT_TRUE(toggle->isOn());
    ui.Tap({50, 50});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(Toggle, NotifiesOnlyRealChangesAndNeverWithoutNotify) {
    std::vector<bool> seen;
    Engine engine;
    UiTestScene ui(engine);
    auto* toggle = ui.Add<Toggle>("t", {0, 0, 100, 100});
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    // Starts from on without a call, so the one entry expected at the end comes from
    // SetIsOn(false).
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    toggle->SetIsOn(true);  // no change
    toggle->SetIsOn(false);
    EXPECT_EQ(seen, (std::vector<bool>{false}));
}

TEST(Toggle, NonInteractableToggleIgnoresClicks) {
    Engine engine;
    UiTestScene ui(engine);
    auto* toggle = ui.Add<Toggle>("t", {0, 0, 100, 100});
    toggle->interactable = false;
    ui.Tap({50, 50});
    EXPECT_FALSE(toggle->isOn());
}

TEST(ToggleGroup, WithoutSwitchOffOneToggleIsAlwaysOn) {
    Engine engine;
    UiTestScene ui(engine);
    ToggleRow row(ui, false);
    engine.Frame();  // the group's first frame turns its first toggle on
    EXPECT_TRUE(row.toggles[0]->isOn());
    // Drops whatever the first frame's switch-on reported, leaving just the calls caused by the
    // taps.
    row.changes.clear();

    ui.Tap(ToggleRow::Spot(2));
    // The order matters: the old toggle reports off before the new one reports on.
    EXPECT_EQ(row.changes, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
    EXPECT_EQ(row.group->ActiveToggles(), (std::vector<Toggle*>{row.toggles[2]}));

    row.changes.clear();
    ui.Tap(ToggleRow::Spot(2));  // clicking the one that is on keeps it on, silently
    EXPECT_TRUE(row.toggles[2]->isOn());
    EXPECT_TRUE(row.changes.empty());
}

TEST(ToggleGroup, WithSwitchOffTheLastToggleCanGoOff) {
    Engine engine;
    UiTestScene ui(engine);
    ToggleRow row(ui, true);
    engine.Frame();
    // With switching off allowed, the first frame leaves the whole group off.
    EXPECT_FALSE(row.group->AnyTogglesOn());
    ui.Tap(ToggleRow::Spot(1));
    ui.Tap(ToggleRow::Spot(0));
    EXPECT_EQ(row.group->ActiveToggles(), (std::vector<Toggle*>{row.toggles[0]}));
    ui.Tap(ToggleRow::Spot(0));
    EXPECT_FALSE(row.group->AnyTogglesOn());
    EXPECT_EQ(row.changes, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}, {0, true}, {0, false}}));
}

TEST(ToggleGroup, SetAllTogglesOffOverridesTheRuleAndCanStaySilent) {
    Engine engine;
    UiTestScene ui(engine);
    ToggleRow row(ui, false);
    engine.Frame();
    row.changes.clear();
    // False keeps the listeners quiet; the call without an argument below does notify. The group's
    // rule is overridden for this call while its flag stays false.
    row.group->SetAllTogglesOff(false);
    EXPECT_FALSE(row.group->AnyTogglesOn());
    EXPECT_TRUE(row.changes.empty());
    EXPECT_FALSE(row.group->allowSwitchOff);

    // Nothing else is on at this point, so the only call is this toggle's own.
    row.toggles[1]->SetIsOn(true);
    row.group->SetAllTogglesOff();
    EXPECT_EQ(row.changes, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));
}

TEST(ToggleGroup, HandRegisteredTogglesAreSwitchedOffByNotifyToggleOn) {
    Engine engine;
    UiTestScene ui(engine);
    auto* group = engine.activeScene().CreateObject("group")->AddComponent<ToggleGroup>();
    group->allowSwitchOff = true;
    std::vector<Toggle*> weeks;
    for (int i = 0; i < 3; ++i) {
        weeks.push_back(ui.Add<Toggle>("week" + std::to_string(i), {100.f * i, 0, 100, 100}));
        // All three are switched on before they register, so the group has several to turn off.
        weeks.back()->SetIsOnWithoutNotify(true);
        group->RegisterToggle(*weeks.back());
    }
    weeks[1]->SetIsOn(true);
    // Names the toggle to keep; the other registered ones go off.
    group->NotifyToggleOn(*weeks[1]);
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{weeks[1]}));
}

TEST(ToggleGroup, DisabledToggleLeavesItsGroup) {
    Engine engine;
    UiTestScene ui(engine);
    ToggleRow row(ui, true);
    row.toggles[0]->SetIsOn(true);
    // Leaving takes effect at once, with no frame in between: the group counts no toggle as on
    // although this one still is.
    row.toggles[0]->SetEnabled(false);
    EXPECT_FALSE(row.group->AnyTogglesOn());
    row.toggles[1]->SetIsOn(true);
    EXPECT_TRUE(row.toggles[0]->isOn());  // no longer a member, so not switched off
}
