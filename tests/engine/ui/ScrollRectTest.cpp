/*
 * Drives a scrolling view with scripted touches and checks where its content ends up, how fast it
 * still moves and what its listeners are told. Each test builds an engine, then the touch scene,
 * then the list view, because each is built on the one before. A touch runs a whole engine frame,
 * so its results can be read straight after it. Screen y grows upward: moving the content up
 * reveals its lower part and takes the normalized position from 1 towards 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {
// A vertical list: a 200×200 view at (100, 100) over content 400×2000 whose top starts at the view's top,
// so 1800 pixels of it are hidden and the view starts at normalized y 1.
struct ListView {
    explicit ListView(UiTestScene& ui) {
        scroll = ui.Add<ScrollRect>("list", {100, 100, 200, 200});
        scroll->horizontal = false;
        GameObject* viewport = ui.Place("viewport", {100, 100, 200, 200}, scroll->gameObject());
        scroll->viewport = viewport->GetComponent<RectTransform>();
        // Twice as wide as the view, so an unchanged x shows the horizontal flag at work and not a
        // lack of room.
        content = ui.Place("content", {100, -1700, 400, 2000}, viewport)->GetComponent<RectTransform>();
        scroll->content = content;
        // The listener keeps this, so a ListView has to stay where it was built: a copy's changes
        // would not be filled.
        scroll->onValueChanged.AddListener([this](Vector2 v) { changes.push_back(v); });
    }
    // 2000 of content less 200 of view. A distance in pixels divided by it is the change in
    // normalized position.
    static constexpr float kHidden = 1800;

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> changes;
};

// Finger down at (200, y0), then one move a frame by step, ending with a lift where it stopped.
void Swipe(UiTestScene& ui, float y0, float step, int moves) {
    ui.Touch(TouchPhase::Began, {200, y0});
    for (int i = 1; i <= moves; ++i) ui.Touch(TouchPhase::Moved, {200, y0 + step * i});
    // Lifting at the last move's spot adds no travel. With y0 110, step 20 and 8 moves the finger
    // goes from 110 to 270 in ten frames.
    ui.Touch(TouchPhase::Ended, {200, y0 + step * moves});
}
}  // namespace

TEST(ScrollRect, DragMovesTheContentWithTheFingerOnceItPassesTheThreshold) {
    Engine engine;
    UiTestScene ui(engine);
    ListView list(ui);
    engine.Frame();
    EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 1);

    ui.Touch(TouchPhase::Began, {200, 150});
    ui.Touch(TouchPhase::Moved, {200, 170});  // past the threshold: the drag starts here
    // The content follows from where the drag began, not from the press: 230 - 170 is 60 pixels,
    // although the finger is 80 above its first spot.
    ui.Touch(TouchPhase::Moved, {260, 230});
    EXPECT_TRUE(list.scroll->isDragging());
    EXPECT_FLOAT_EQ(list.content->rect().y, -1700 + 60);
    EXPECT_FLOAT_EQ(list.content->rect().x, 100);  // not a horizontal view
    EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 1 - 60 / ListView::kHidden);
    ASSERT_FALSE(list.changes.empty());
    EXPECT_FLOAT_EQ(list.changes.back().y, 1 - 60 / ListView::kHidden);
}

TEST(ScrollRect, ClampedContentDoesNotLeaveTheView) {
    Engine engine;
    UiTestScene ui(engine);
    ListView list(ui);
    // The finger goes from 250 to 130, which without the clamp would pull the content's top below
    // the view's top at 300.
    Swipe(ui, 250, -30, 4);  // pulling down at the top
    EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(list.content->rect().y, -1700);
}

TEST(ScrollRect, ReleasedViewCoastsWithDecayingVelocityUntilItStops) {
    Engine engine;
    UiTestScene ui(engine);
    ListView list(ui);
    Swipe(ui, 110, 20, 8);
    const float atRelease = list.scroll->verticalNormalizedPosition();
    float v = list.scroll->velocity().y;
    ASSERT_GT(v, 0);

    const float dt = 1.f / 60;
    // The rate is the share of speed left after one second, so a frame of dt seconds keeps rate to
    // the power dt.
    const float decay = std::pow(list.scroll->decelerationRate, dt);
    for (int frame = 0; frame < 30; ++frame) {
        engine.Frame();
        v *= decay;
        EXPECT_NEAR(list.scroll->velocity().y, v, std::fabs(v) * 1e-4f);
    }
    EXPECT_LT(list.scroll->verticalNormalizedPosition(), atRelease);

    engine.RunFrames(600);
    // An exact comparison: a tiny leftover speed would fail it, so the decay has to end in a true
    // zero.
    EXPECT_EQ(list.scroll->velocity(), Vector2{});
    const Rect still = list.content->rect();
    engine.Frame();
    EXPECT_EQ(list.content->rect(), still);
    EXPECT_GT(list.scroll->verticalNormalizedPosition(), 0);  // came to rest before the end
}

TEST(ScrollRect, CoastingStopsAtTheEnd) {
    Engine engine;
    UiTestScene ui(engine);
    ListView list(ui);
    list.scroll->SetVelocity({0, 5000});
    engine.RunFrames(120);
    EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 0);
    EXPECT_EQ(list.scroll->velocity(), Vector2{});
}

TEST(ScrollRect, StopMovementAndANewTouchStopTheCoast) {
    Engine engine;
    UiTestScene ui(engine);
    ListView list(ui);
    list.scroll->SetVelocity({0, 1000});
    engine.Frame();
    list.scroll->StopMovement();
    const float stopped = list.scroll->verticalNormalizedPosition();
    engine.Frame();
    EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), stopped);

    list.scroll->SetVelocity({0, 1000});
    // The press alone ends the coast; no move follows it.
    ui.Touch(TouchPhase::Began, {200, 200});
    EXPECT_EQ(list.scroll->velocity(), Vector2{});
}

TEST(ScrollRect, NormalizedPositionPlacesTheContent) {
    Engine engine;
    UiTestScene ui(engine);
    ListView list(ui);
    list.scroll->SetVelocity({0, 300});
    // At 0 the content's bottom rests on the view's bottom, y 100, so 0.25 puts it at 100 - 450 =
    // -350.
    list.scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(list.content->rect().y, 100 - 0.25f * ListView::kHidden);
    EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 0.25f);
    EXPECT_FLOAT_EQ(list.scroll->velocity().y, 0);  // a placed view does not coast on
    engine.Frame();
    EXPECT_FLOAT_EQ(list.changes.back().y, 0.25f);
}

TEST(ScrollRect, ContentSmallerThanTheViewSitsAtItsPivotEnd) {
    Engine engine;
    UiTestScene ui(engine);
    ListView list(ui);
    list.content->sizeDelta = {400, 50};
    list.content->pivot = {0, 1};
    // Size and pivot are plain fields, so a frame runs to let the view place the content again.
    // Nothing is hidden now, and pivot y 1 keeps the 50 pixels at the top, from 250 to 300.
    engine.Frame();
    EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(list.content->rect().y + list.content->rect().height, 300);  // against the view's top
}

TEST(ScrollRect, DragStartingOnAButtonScrollsInsteadOfClicking) {
    // Declared before the engine so that it outlives the button whose listener refers to it.
    int clicks = 0;
    Engine engine;
    UiTestScene ui(engine);
    ListView list(ui);
    auto* button = ui.Add<Button>("row", {100, 150, 200, 50}, list.content->gameObject());
    button->onClick.AddListener([&] { ++clicks; });
    Swipe(ui, 160, 30, 3);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPressed());
    EXPECT_LT(list.scroll->verticalNormalizedPosition(), 1);

    list.scroll->StopMovement();
    // Read after the scroll, since the button moved along with the content.
    const Rect row = button->rectTransform()->rect();
    ui.Tap(row.center());
    EXPECT_EQ(clicks, 1);
}
