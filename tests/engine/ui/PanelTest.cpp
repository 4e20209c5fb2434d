/*
 * Shows and hides panels and compares a journal of their notifications with the expected order.
 * AddPanel hooks a panel's two events to the journal, which each test declares before its Engine
 * because the listeners keep a reference to it. The tests cover solo display among siblings,
 * repeated calls that change nothing, and touches on a hidden panel's button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"

using namespace engine;

namespace {
Panel* AddPanel(UiTestScene& ui, const std::string& name, std::vector<std::string>& journal,
                GameObject* parent = nullptr) {
    // The panel fills the default screen. With no parent given, it goes where UiTestScene puts its
    // widgets by default, which makes such panels siblings.
    auto* panel = ui.Add<Panel>(name, {0, 0, 540, 960}, parent);
    panel->onShow.AddListener([&journal, name] { journal.push_back(name + " shown"); });
    panel->onHide.AddListener([&journal, name] { journal.push_back(name + " hidden"); });
    return panel;
}
}  // namespace

TEST(Panel, ShowSoloHidesItsSiblingPanelsOnly) {
    std::vector<std::string> journal;
    Engine engine;
    UiTestScene ui(engine);
    Panel* menu = AddPanel(ui, "menu", journal);
    Panel* terms = AddPanel(ui, "terms", journal);
    GameObject* other = ui.Place("elsewhere", {0, 0, 10, 10});
    // A panel under another object is no sibling of the other two, so it has to stay visible.
    Panel* nested = AddPanel(ui, "nested", journal, other);
    terms->Hide();
    // Drops the entry made by the setup's own Hide, leaving what ShowSolo reports.
    journal.clear();

    terms->ShowSolo();
    EXPECT_TRUE(terms->IsShowing());
    EXPECT_FALSE(menu->IsShowing());
    EXPECT_FALSE(menu->gameObject()->activeInHierarchy());
    EXPECT_TRUE(nested->IsShowing());
    EXPECT_EQ(journal, (std::vector<std::string>{"menu hidden", "terms shown"}));
}

TEST(Panel, ShowAndHideNotifyOnlyOnChange) {
    std::vector<std::string> journal;
    Engine engine;
    UiTestScene ui(engine);
    Panel* panel = AddPanel(ui, "p", journal);
    // The panel is already showing, so this adds nothing to the journal; neither does the second
    // Hide.
    panel->Show();
    panel->Hide();
    panel->Hide();
    panel->Show();
    EXPECT_EQ(journal, (std::vector<std::string>{"p hidden", "p shown"}));
}

TEST(Panel, HiddenPanelsButtonsCannotBePressed) {
    int clicks = 0;
    std::vector<std::string> journal;
    Engine engine;
    UiTestScene ui(engine);
    Panel* panel = AddPanel(ui, "p", journal);
    ui.Add<Button>("ok", {100, 100, 100, 50}, panel->gameObject())->onClick.AddListener([&] { ++clicks; });
    panel->Hide();
    // This tap must be lost for good and not delivered once the panel shows again.
    ui.Tap({150, 120});
    panel->Show();
    ui.Tap({150, 120});
    EXPECT_EQ(clicks, 1);
}
