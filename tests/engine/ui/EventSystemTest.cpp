/*
 * Places overlapping widgets on canvases, touches them and checks which one the event system
 * picks. Hits are judged by sibling order, canvas sorting order, raycast settings and clipping,
 * and a finger stays tied to the widget it came down on until it lifts. ClickLog records the
 * outcome by object name, while TapWatcher asks the event system the question game code would ask.
 * Each log is declared before its Engine, because the listeners point into it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {
// Counts the clicks of each button by name.
struct ClickLog {
    // A name that was never clicked reads as 0, since operator[] adds a zero entry for it.
    std::map<std::string, int> clicks;
    // The listener keeps its own copy of the name, taken now, but points back to this log, which
    // must therefore outlive the button. Buttons sharing a name would share a count.
    void Watch(Button* b) {
        const std::string name = b->gameObject()->name;
        b->onClick.AddListener([this, name] { ++clicks[name]; });
    }
};

// Game code that leaves taps on the UI alone: notes at each lift whether it was on the UI.
class TapWatcher : public Behaviour {
public:
    std::vector<bool> liftsOverUI;

protected:
    // Asks during the frame of the lift itself, while the finger is still listed among the
    // touches. The answer must be right whether or not the event system has already had its turn
    // in this frame.
    void Update() override {
        for (const Touch& t : Input::touches())
            if (t.phase == TouchPhase::Ended) liftsOverUI.push_back(EventSystem::IsPointerOverUI(t.fingerId));
    }
};

const Rect kSpot{100, 100, 100, 100};
const Vector2 kInSpot{150, 150};
}  // namespace

TEST(EventSystem, TopmostWidgetTakesTheTouch) {
    ClickLog log;
    Engine engine;
    UiTestScene ui(engine);
    auto* below = ui.Add<Button>("below", kSpot);
    auto* above = ui.Add<Button>("above", {120, 120, 100, 100});  // later sibling: drawn on top
    log.Watch(below);
    log.Watch(above);
    // This point lies in both buttons, as the upper one covers 120 to 220 on both axes and the
    // lower one 100 to 200. The click must go to the upper one alone.
    ui.Tap(kInSpot);
    ui.Tap({110, 110});  // only the lower one is there
    EXPECT_EQ(log.clicks["above"], 1);
    EXPECT_EQ(log.clicks["below"], 1);
}

TEST(EventSystem, HigherCanvasSortingOrderIsOnTopWhateverTheHierarchy) {
    ClickLog log;
    Engine engine;
    UiTestScene ui(engine);
    // By hierarchy alone the second canvas would be on top, as it was created later. Order 5
    // against 0 must outweigh that, so the two buttons fill the same spot and just one may click.
    ui.canvas->GetComponent<Canvas>()->sortingOrder = 5;
    GameObject* popupCanvas = engine.activeScene().CreateObject("second canvas");
    popupCanvas->AddComponent<Canvas>();  // sortingOrder 0, later in the hierarchy
    popupCanvas->AddComponent<RectTransform>();
    auto* front = ui.Add<Button>("front", kSpot);
    auto* back = ui.Add<Button>("back", kSpot, popupCanvas);
    log.Watch(front);
    log.Watch(back);
    ui.Tap(kInSpot);
    EXPECT_EQ(log.clicks["front"], 1);
    EXPECT_EQ(log.clicks["back"], 0);
}

TEST(EventSystem, WhatCoversAButtonDecidesWhetherItIsReached) {
    enum Cover { ImageCatching, ImageNotCatching, GroupPassingThrough, GroupNotInteractable, InactiveButton };
    struct Case {
        const char* label;
        Cover cover;
        int belowClicks;
    };
    const Case cases[] = {
        {"image over it catches the touch", ImageCatching, 0},
        {"image with raycastTarget off lets it through", ImageNotCatching, 1},
        {"button in a group that does not block raycasts", GroupPassingThrough, 1},
        {"button in a non-interactable group still blocks", GroupNotInteractable, 0},
        {"inactive button on top", InactiveButton, 1},
    };
    for (const Case& c : cases) {
        ClickLog log;
        Engine engine;
        UiTestScene ui(engine);
        auto* below = ui.Add<Button>("below", kSpot);
        log.Watch(below);
        // Placed after the lower button with the same rect, so it is on top wherever it can be hit
        // at all.
        GameObject* top = ui.Place("top", kSpot);
        switch (c.cover) {
            case ImageCatching:
                top->AddComponent<Image>();
                break;
            case ImageNotCatching:
                top->AddComponent<Image>()->raycastTarget = false;
                break;
            case GroupPassingThrough:
                log.Watch(top->AddComponent<Button>());
                // Lets the touch through to the button below, and the group's own button must not
                // click either.
                top->AddComponent<CanvasGroup>()->blocksRaycasts = false;
                break;
            case GroupNotInteractable:
                log.Watch(top->AddComponent<Button>());
                // Not the same as passing through: the button still takes the touch but does
                // nothing with it, so neither button clicks.
                top->AddComponent<CanvasGroup>()->interactable = false;
                break;
            case InactiveButton:
                log.Watch(top->AddComponent<Button>());
                top->SetActive(false);
                break;
        }
        ui.Tap(kInSpot);
        EXPECT_EQ(log.clicks["below"], c.belowClicks) << c.label;
        // Holds in the image cases too, where nothing was watched under this name and the count is
        // simply 0.
        EXPECT_EQ(log.clicks["top"], 0) << c.label;
    }
}

TEST(EventSystem, TouchOnAButtonsIconClicksTheButton) {
    ClickLog log;
    Engine engine;
    UiTestScene ui(engine);
    auto* button = ui.Add<Button>("button", kSpot);
    log.Watch(button);
    // The icon covers 130 to 170 on both axes and is drawn over its parent, so the tap hits the
    // image first. The image has no click handling, and the click has to go up to the button that
    // holds it.
    ui.Add<Image>("icon", {130, 130, 40, 40}, button->gameObject());
    ui.Tap(kInSpot);
    EXPECT_EQ(log.clicks["button"], 1);
}

TEST(EventSystem, IsPointerOverUIForButtonsButNotForTheGameArea) {
    Engine engine;
    // Behaviours update in creation order: one watcher runs before the event system, one after.
    auto* early = engine.activeScene().CreateObject("early")->AddComponent<TapWatcher>();
    // Must stay between the two watchers, as its place in the creation order is what puts one
    // before the event system and the other after it.
    UiTestScene ui(engine);
    ui.Add<Button>("button", kSpot);
    auto* late = engine.activeScene().CreateObject("late")->AddComponent<TapWatcher>();

    ui.Tap(kInSpot);
    ui.Tap({400, 700});
    ui.Touch(TouchPhase::Began, kInSpot);  // came down on the button, slid away before lifting
    ui.Touch(TouchPhase::Moved, {400, 700});
    ui.Touch(TouchPhase::Ended, {400, 700});
    // One entry per lift: the tap on the button, the tap on the game area, and the slide. The
    // slide counts as on the UI although it lifted at (400, 700), because the place where the
    // finger came down decides.
    for (TapWatcher* w : {early, late}) EXPECT_EQ(w->liftsOverUI, (std::vector<bool>{true, false, true}));

    EXPECT_TRUE(EventSystem::IsPointerOverUI(kInSpot));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(Vector2{400, 700}));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(7));  // no such finger
}

TEST(EventSystem, FingersAreRoutedIndependently) {
    ClickLog log;
    Engine engine;
    UiTestScene ui(engine);
    log.Watch(ui.Add<Button>("left", {0, 0, 100, 100}));
    log.Watch(ui.Add<Button>("right", {200, 0, 100, 100}));
    ui.Touch(TouchPhase::Began, {50, 50}, 0);
    ui.Touch(TouchPhase::Began, {250, 50}, 1);
    ui.Touch(TouchPhase::Ended, {250, 50}, 1);
    // Finger 1 has already clicked the right button. Finger 0 belongs to the left one, so lifting
    // it here clicks neither and the right count stays at 1.
    ui.Touch(TouchPhase::Ended, {250, 50}, 0);  // finger 0 lifted over the other button
    EXPECT_EQ(log.clicks["right"], 1);
    EXPECT_EQ(log.clicks["left"], 0);
}

TEST(EventSystem, ScrolledAwayContentIsNotTouchable) {
    ClickLog log;
    Engine engine;
    UiTestScene ui(engine);
    auto* scroll = ui.Add<ScrollRect>("strip", {100, 100, 100, 100});
    // The content is 300 wide in a strip of 100, so it runs from x 100 to 400 while the strip
    // shows just 100 to 200. The second button starts where the strip ends.
    GameObject* content = ui.Place("content", {100, 100, 300, 100}, scroll->gameObject());
    scroll->content = content->GetComponent<RectTransform>();
    log.Watch(ui.Add<Button>("shown", {100, 100, 100, 100}, content));
    log.Watch(ui.Add<Button>("hidden", {200, 100, 100, 100}, content));
    ui.Tap({150, 150});
    ui.Tap({250, 150});  // beyond the strip's edge
    EXPECT_EQ(log.clicks["shown"], 1);
    EXPECT_EQ(log.clicks["hidden"], 0);
    // The clipped part does not count as UI either, so game code may take touches there.
    EXPECT_FALSE(EventSystem::IsPointerOverUI(Vector2{250, 150}));
}
