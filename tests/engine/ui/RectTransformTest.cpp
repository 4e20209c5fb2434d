#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Screen.h"

using namespace engine;

namespace {
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << label;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << label;
    EXPECT_FLOAT_EQ(actual.width, expected.width) << label;
    EXPECT_FLOAT_EQ(actual.height, expected.height) << label;
}

// Puts the screen size back however the test ends.
struct ScreenSizeGuard {
    ~ScreenSizeGuard() { Screen::SetSize(540, 960); }
};
}  // namespace

TEST(RectTransform, AnchorsPivotAndSizeGiveTheRectOnTheDefaultScreen) {
    struct Case {
        const char* label;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;
    };
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {220, 455, 100, 50}},
        {"centred, pivot at its corner",
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {0, 0},
         {100, 50},
         {270, 480, 100, 50}},
        {"centred, moved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {30, -40}, {100, 50}, {250, 415, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {430, 890, 100, 50}},
        {"full stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 540, 960}},
        {"stretch with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -60}, {20, 30, 500, 900}},
        {"bar along the top", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100}, {0, 860, 540, 100}},
        {"right half", {.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {270, 0, 270, 960}},
    };
    for (const Case& c : cases) {
        Engine engine;
        UiTestScene ui(engine);
        auto* rt =
            engine.activeScene().CreateObject("r", ui.canvas->transform())->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        rt->SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rt->rect(), c.expected, c.label);
    }
}

TEST(RectTransform, ChildIsLaidOutInsideItsParent) {
    Engine engine;
    UiTestScene ui(engine);
    GameObject* panel = ui.Place("panel", {100, 200, 200, 100});
    auto* child =
        engine.activeScene().CreateObject("child", panel->transform())->AddComponent<RectTransform>();
    child->anchorMin = {.5f, 0};
    child->anchorMax = {1, 1};
    child->sizeDelta = {-20, -20};
    ExpectRect(child->rect(), {210, 210, 80, 80}, "inset right half of the panel");

    panel->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    ExpectRect(child->rect(), {110, 10, 80, 80}, "follows the panel");
}

TEST(RectTransform, RootCanvasCoversTheScreenAtAnySize) {
    ScreenSizeGuard guard;
    Engine engine;
    UiTestScene ui(engine);
    auto* stretched = ui.Place("full", {0, 0, 0, 0})->GetComponent<RectTransform>();
    stretched->anchorMin = {0, 0};
    stretched->anchorMax = {1, 1};
    stretched->sizeDelta = {0, 0};
    stretched->SetAnchoredPosition({0, 0});
    Screen::SetSize(1080, 1920);
    ExpectRect(ui.canvas->GetComponent<RectTransform>()->rect(), {0, 0, 1080, 1920}, "canvas");
    ExpectRect(stretched->rect(), {0, 0, 1080, 1920}, "stretched child");
}

TEST(RectTransform, ContainsTakesTheEdgesAndNothingOutside) {
    Engine engine;
    UiTestScene ui(engine);
    auto* rt = ui.Place("r", {100, 100, 50, 20})->GetComponent<RectTransform>();
    EXPECT_TRUE(rt->Contains({125, 110}));
    EXPECT_TRUE(rt->Contains({100, 100}));
    EXPECT_TRUE(rt->Contains({150, 120}));
    EXPECT_FALSE(rt->Contains({99, 110}));
    EXPECT_FALSE(rt->Contains({125, 121}));
}

TEST(RectTransform, ScaleGrowsTheRectAboutItsPivotAndCarriesToChildren) {
    Engine engine;
    UiTestScene ui(engine);
    GameObject* box = ui.Place("box", {0, 0, 100, 100});
    box->transform()->SetLocalScale({2, 2, 1});
    ExpectRect(box->GetComponent<RectTransform>()->rect(), {0, 0, 200, 200}, "scaled box");

    auto* child = engine.activeScene().CreateObject("child", box->transform())->AddComponent<RectTransform>();
    child->sizeDelta = {10, 10};
    ExpectRect(child->rect(), {90, 90, 20, 20}, "centred child of the scaled box");

    child->MoveOnScreen({10, 0});
    EXPECT_FLOAT_EQ(child->anchoredPosition().x, 5);
    EXPECT_FLOAT_EQ(child->rect().x, 100);
}

TEST(RectTransform, TransformFollowsThePivotAndItsMovesAreTakenOver) {
    Engine engine;
    UiTestScene ui(engine);
    auto* rt = ui.Place("r", {100, 200, 50, 50})->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rt->transform()->position().x, 100);
    EXPECT_FLOAT_EQ(rt->transform()->position().y, 200);

    rt->transform()->SetPosition({300, 400, 0});  // as a position tween would
    ExpectRect(rt->rect(), {300, 400, 50, 50}, "after the Transform moved");
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 300);

    GameObject* panel = ui.Place("panel", {200, 100, 300, 400});
    rt->transform()->SetParent(panel->transform());  // keeping its place on screen
    ExpectRect(rt->rect(), {300, 400, 50, 50}, "after moving to the panel");
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 100);
}

TEST(RectTransform, SizeWithCurrentAnchorsKeepsTheAnchors) {
    Engine engine;
    UiTestScene ui(engine);
    auto* rt =
        engine.activeScene().CreateObject("content", ui.canvas->transform())->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 2160);
    EXPECT_FLOAT_EQ(rt->size().x, 2160);
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, 2160 - 540);
    EXPECT_EQ(rt->anchorMax, (Vector2{1, 1}));
}
