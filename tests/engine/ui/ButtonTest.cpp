/*
 * Sends touches through a UiTestScene to a Button and checks when it clicks, when it counts as
 * pressed and in which order its callbacks run. A click needs the finger to come down and lift on
 * the button; what happens in between does not matter. Counters and journals are declared before
 * the Engine, so they outlive the buttons whose listeners refer to them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"

using namespace engine;

TEST(Button, ClicksOnlyWhenPressedAndReleasedOnItWhileInteractable) {
    struct Step {
        TouchPhase phase;
        Vector2 position;
    };
    struct Case {
        const char* label;
        bool interactable;
        std::vector<Step> steps;
        int expectedClicks;
    };
    // The button spans x 100 to 200 and y 100 to 140, so the first point is well inside it and the
    // second far outside.
    const Vector2 in{150, 120}, out{400, 600};
    const Case cases[] = {
        {"tap on it", true, {{TouchPhase::Began, in}, {TouchPhase::Ended, in}}, 1},
        {"lifted elsewhere", true, {{TouchPhase::Began, in}, {TouchPhase::Ended, out}}, 0},
        {"came down elsewhere", true, {{TouchPhase::Began, out}, {TouchPhase::Ended, in}}, 0},
        {"slid off and back",
         true,
         {{TouchPhase::Began, in},
          {TouchPhase::Moved, out},
          {TouchPhase::Moved, in},
          {TouchPhase::Ended, in}},
         1},
        {"not interactable", false, {{TouchPhase::Began, in}, {TouchPhase::Ended, in}}, 0},
        {"cancelled", true, {{TouchPhase::Began, in}, {TouchPhase::Canceled, in}}, 0},
    };
    for (const Case& c : cases) {
        int clicks = 0;
        // A new engine for each case keeps a press left over from one from reaching the next.
        Engine engine;
        UiTestScene ui(engine);
        auto* button = ui.Add<Button>("button", {100, 100, 100, 40});
        button->interactable = c.interactable;
        button->onClick.AddListener([&] { ++clicks; });
        for (const Step& s : c.steps) ui.Touch(s.phase, s.position);
        EXPECT_EQ(clicks, c.expectedClicks) << c.label;
    }
}

TEST(Button, IsPressedWhileTheFingerIsDown) {
    Engine engine;
    UiTestScene ui(engine);
    auto* button = ui.Add<Button>("button", {100, 100, 100, 40});
    ui.Touch(TouchPhase::Began, {120, 110});
    EXPECT_TRUE(button->isPressed());
    // Coming down on the button also makes its object the event system's selected one.
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), button->gameObject());
    ui.Touch(TouchPhase::Ended, {120, 110});
    EXPECT_FALSE(button->isPressed());
}

TEST(Button, WiredCallbacksRunBeforeRuntimeListeners) {
    std::vector<std::string> calls;
    Engine engine;
    UiTestScene ui(engine);
    auto* button = ui.Add<Button>("button", {100, 100, 100, 40});
    button->onClick.AddListener([&] { calls.push_back("listener"); });
    // Wired after the listener was added, yet expected first: the kind of callback decides the
    // order, not the time it was added.
    button->onClick.Wire([&] { calls.push_back("wired"); });
    ui.Tap({150, 120});
    EXPECT_EQ(calls, (std::vector<std::string>{"wired", "listener"}));
}
