/*
 * Builds rects from anchors, pivot, size and parent and compares them with positions worked out by
 * hand or with a second, freshly built hierarchy. The origin is the lower-left corner and y grows
 * upwards. Reading a rect must reflect the fields as they are now, without waiting for a frame,
 * while the Transforms are brought in step by the frame's layout. Tests that resize the screen
 * hold a ScreenSizeGuard, since the size is shared by the whole process.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Screen.h"

using namespace engine;

namespace {
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    // Compares with a tolerance of a few units in the last place, as the layout multiplies
    // fractions such as .1 that floats cannot hold exactly.
    EXPECT_FLOAT_EQ(actual.x, expected.x) << label;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << label;
    EXPECT_FLOAT_EQ(actual.width, expected.width) << label;
    EXPECT_FLOAT_EQ(actual.height, expected.height) << label;
}

// Puts the screen size back however the test ends.
struct ScreenSizeGuard {
    // 540 by 960 is the size the expected numbers in the other tests assume.
    ~ScreenSizeGuard() { Screen::SetSize(540, 960); }
};
}  // namespace

TEST(RectTransform, AnchorsPivotAndSizeGiveTheRectOnTheDefaultScreen) {
    struct Case {
        const char* label;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;
    };
    // The size is the span between the anchors plus sizeDelta, and the pivot is the point of the
    // rect that is put in place. Centred: the anchors meet at (270, 480), so a rect of 100 by 50
    // starts at 270 - 50 = 220 and 480 - 25 = 455. Stretched with margins: 540 - 40 = 500 wide and
    // 960 - 60 = 900 high, which leaves 20 and 30 on each side.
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
        // The position goes through a setter while the other fields are written directly; the rect
        // read next must reflect both.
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
    // The anchors span the panel's right half, x 200 to 300 and y 200 to 300. Taking 20 off each
    // dimension about the centre gives 80 by 80, starting at (210, 210).
    child->anchorMin = {.5f, 0};
    child->anchorMax = {1, 1};
    child->sizeDelta = {-20, -20};
    ExpectRect(child->rect(), {210, 210, 80, 80}, "inset right half of the panel");

    // Moves the panel from (100, 200) to the corner of the screen. The child was not touched, yet
    // its rect must shift by the same amount, to (110, 10).
    panel->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    ExpectRect(child->rect(), {110, 10, 80, 80}, "follows the panel");
}

TEST(RectTransform, ARectWhoseParentRectIsDestroyedLaysOutAgainstTheNextOneUp) {
    Engine engine;
    UiTestScene ui(engine);
    GameObject* outer = ui.Place("outer", {100, 200, 300, 400});
    auto* panel = engine.activeScene().CreateObject("panel", outer->transform())->AddComponent<RectTransform>();
    // Half of outer's 300 by 400 makes the panel 150 by 200 at (100, 200), and the child's inset
    // leaves 130 by 180.
    panel->anchorMin = {0, 0};
    panel->anchorMax = {.5f, .5f};
    panel->sizeDelta = {0, 0};
    auto* child = engine.activeScene().CreateObject("child", panel->transform())->AddComponent<RectTransform>();
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 1};
    child->sizeDelta = {-20, -20};
    // Lays the chain out once, so that the child holds a result based on the panel's rect before
    // that rect goes away.
    engine.Frame();
    ExpectRect(child->rect(), {110, 210, 130, 180}, "inset in the panel, the lower-left quarter of outer");

    // Only the panel's rect goes; its object and Transform stay, so nothing else tells the child.
    engine::Destroy(panel);
    engine.Frame();
    // The child now stretches over outer itself: 300 - 20 = 280 by 400 - 20 = 380.
    ExpectRect(child->rect(), {110, 210, 280, 380}, "inset in outer");
}

TEST(RectTransform, RootCanvasCoversTheScreenAtAnySize) {
    ScreenSizeGuard guard;
    Engine engine;
    UiTestScene ui(engine);
    // Starts without any size, so what is measured below comes from the anchors alone.
    auto* stretched = ui.Place("full", {0, 0, 0, 0})->GetComponent<RectTransform>();
    stretched->anchorMin = {0, 0};
    stretched->anchorMax = {1, 1};
    stretched->sizeDelta = {0, 0};
    stretched->SetAnchoredPosition({0, 0});
    // No frame follows, so both rects have to pick up the new size when they are read.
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
    // The far corner, 100 + 50 and 100 + 20. Both ends of each range count as inside.
    EXPECT_TRUE(rt->Contains({150, 120}));
    EXPECT_FALSE(rt->Contains({99, 110}));
    EXPECT_FALSE(rt->Contains({125, 121}));
}

TEST(RectTransform, ScaleGrowsTheRectAboutItsPivotAndCarriesToChildren) {
    Engine engine;
    UiTestScene ui(engine);
    GameObject* box = ui.Place("box", {0, 0, 100, 100});
    // The pivot of a placed object is its lower-left corner, so that corner stays at the origin
    // and the box grows up and to the right.
    box->transform()->SetLocalScale({2, 2, 1});
    ExpectRect(box->GetComponent<RectTransform>()->rect(), {0, 0, 200, 200}, "scaled box");

    auto* child = engine.activeScene().CreateObject("child", box->transform())->AddComponent<RectTransform>();
    // Default anchors put the child at the box's centre, (100, 100) on screen. The parent's scale
    // doubles its 10 by 10 to 20 by 20, so it starts at 90.
    child->sizeDelta = {10, 10};
    ExpectRect(child->rect(), {90, 90, 20, 20}, "centred child of the scaled box");

    // The distance is given in screen units. At a scale of 2, a move of 10 on screen is 5 in the
    // child's own units, and its left edge goes from 90 to 100.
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

    // Something that moves just the Transform has to move the rect too, and the next layout must
    // not put it back.
    rt->transform()->SetPosition({300, 400, 0});  // as a position tween would
    ExpectRect(rt->rect(), {300, 400, 50, 50}, "after the Transform moved");
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 300);

    GameObject* panel = ui.Place("panel", {200, 100, 300, 400});
    // The screen position stays at 300, so the anchored position has to change: measured from the
    // panel's left edge at 200 it becomes 100.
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
    // The anchors already span 540, so reaching a width of 2160 takes a sizeDelta of 1620. The
    // height is not involved.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 2160);
    EXPECT_FLOAT_EQ(rt->size().x, 2160);
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, 2160 - 540);
    EXPECT_EQ(rt->anchorMax, (Vector2{1, 1}));
}

namespace {
// A panel on the canvas with a child and a grandchild, every field away from its default.
struct Chain {
    RectTransform* panel;
    RectTransform* child;
    RectTransform* grandchild;
};

// Gives the same starting chain on each call, so one copy can be changed after a layout and
// compared with another that was changed before any. The panel's anchors span half the screen each
// way, which makes it 270 + 10 = 280 wide and 480 - 20 = 460 high. The pivots are off centre, so a
// change in size moves the rect's corner as well.
Chain BuildChain(Engine& engine, GameObject* canvas) {
    Scene& scene = engine.activeScene();
    auto* panel = scene.CreateObject("panel", canvas->transform())->AddComponent<RectTransform>();
    panel->anchorMin = {.1f, .2f};
    panel->anchorMax = {.6f, .7f};
    panel->pivot = {.3f, .4f};
    panel->sizeDelta = {10, -20};
    panel->SetAnchoredPosition({5, 7});
    auto* child = scene.CreateObject("child", panel->transform())->AddComponent<RectTransform>();
    child->anchorMin = {0, 0};
    child->anchorMax = {1, .5f};
    child->pivot = {.5f, 0};
    child->sizeDelta = {-8, 30};
    child->SetAnchoredPosition({3, -2});
    auto* grandchild = scene.CreateObject("grandchild", child->transform())->AddComponent<RectTransform>();
    // The anchors keep their default, so a change of the child reaches this rect through the
    // child's centre, while its own pivot is the upper-right corner.
    grandchild->pivot = {1, 1};
    grandchild->sizeDelta = {40, 20};
    return {panel, child, grandchild};
}
}  // namespace

// Layouts are kept while nothing they are made of changes; a field written directly, on the rect or on
// any rect above it, must still show at once, as if the chain had been built that way.
TEST(RectTransform, ChangesAfterALayoutShowAtOnceAllTheWayDown) {
    ScreenSizeGuard guard;
    struct Case {
        const char* label;
        // A plain function pointer is enough because the lambdas capture nothing. Each runs twice,
        // on the chain already laid out and on the fresh one, so it must work from either state.
        void (*change)(Chain&);
    };
    const Case cases[] = {
        {"panel sizeDelta",
         [](Chain& c) {
             c.panel->sizeDelta = {60, 90};
         }},
        {"panel anchorMin", [](Chain& c) { c.panel->anchorMin.x = .3f; }},
        {"panel anchorMax",
         [](Chain& c) {
             c.panel->anchorMax = {.9f, .95f};
         }},
        {"panel pivot",
         [](Chain& c) {
             c.panel->pivot = {1, 0};
         }},
        {"panel moved",
         [](Chain& c) {
             c.panel->SetAnchoredPosition({-40, 12});
         }},
        {"panel scaled",
         [](Chain& c) {
             c.panel->transform()->SetLocalScale({2, .5f, 1});
         }},
        {"panel Transform moved",
         [](Chain& c) {
             // Written to the Transform and not to the rect, so the layout has to take the move
             // over before placing the children.
             c.panel->transform()->SetLocalPosition({100, 200, 0});
         }},
        {"child sizeDelta", [](Chain& c) { c.child->sizeDelta.y = 75; }},
        {"child anchorMax",
         [](Chain& c) {
             c.child->anchorMax = {.5f, 1};
         }},
        {"child moved on screen",
         [](Chain& c) {
             // A relative move, which has to start from the right position even on the fresh
             // chain, where no rect has been read yet.
             c.child->MoveOnScreen({17, -9});
         }},
        {"grandchild pivot",
         [](Chain& c) {
             c.grandchild->pivot = {0, .5f};
         }},
        {"grandchild anchors",
         [](Chain& c) {
             c.grandchild->anchorMin = c.grandchild->anchorMax = {0, 1};
         }},
        {"screen resized", [](Chain&) { Screen::SetSize(1080, 1920); }},
    };
    for (const Case& c : cases) {
        // Undoes the resize a case may have made, so each chain starts on the default screen.
        Screen::SetSize(540, 960);
        Engine engine;
        UiTestScene ui(engine);
        Chain laidOut = BuildChain(engine, ui.canvas);
        (void)laidOut.grandchild->rect();
        // Without a finished layout before the change there would be no stored result to go stale,
        // and the comparison would prove nothing.
        engine.Frame();  // every rect laid out, Transforms in step
        c.change(laidOut);

        // A second chain on the same canvas, changed before its first layout. Its rects serve as
        // the expected values, so no numbers have to be worked out for each case.
        Chain fresh = BuildChain(engine, ui.canvas);
        c.change(fresh);
        // Checked from the top down, so the first failure shows at which level the change got
        // lost.
        ExpectRect(laidOut.panel->rect(), fresh.panel->rect(), std::string(c.label) + ": panel");
        ExpectRect(laidOut.child->rect(), fresh.child->rect(), std::string(c.label) + ": child");
        ExpectRect(laidOut.grandchild->rect(), fresh.grandchild->rect(),
                   std::string(c.label) + ": grandchild");

        // The frame's layout brings the Transforms along, the deepest one included.
        laidOut.panel->sizeDelta.x += 1;
        // Both panels get the same small nudge, so the two chains should still agree after the
        // coming frame.
        fresh.panel->sizeDelta.x += 1;
        engine.Frame();
        // Read from the Transforms and not from the rects, since the rects were compared already
        // and this is about what the frame itself carried over.
        const Vector3 a = laidOut.grandchild->transform()->position();
        const Vector3 b = fresh.grandchild->transform()->position();
        EXPECT_FLOAT_EQ(a.x, b.x) << c.label;
        EXPECT_FLOAT_EQ(a.y, b.y) << c.label;
    }
}

namespace {
// Resizes a panel from its LateUpdate, as game code placing HUD parts late in the frame does.
class LateResizer : public Behaviour {
public:
    // Has to be set before the first frame, as LateUpdate uses it without a check.
    RectTransform* panel = nullptr;
    Vector2 size;

protected:
    // Writes the field directly, with no call that would announce the change, and repeats the same
    // value in later frames.
    void LateUpdate() override { panel->sizeDelta = size; }
};
}  // namespace

// The frame's layout comes after every LateUpdate, so the Transforms end each frame in step with the rects
// whichever order the behaviours were made in.
TEST(RectTransform, TransformsEndTheFrameInStepWithChangesMadeInLateUpdate) {
    // The resizer is created before the canvas in one round and after the chain in the other, so a
    // layout tied to creation order would fail in one of them.
    for (const bool resizerFirst : {true, false}) {
        Engine engine;
        LateResizer* resizer = nullptr;
        if (resizerFirst) resizer = engine.activeScene().CreateObject("resizer")->AddComponent<LateResizer>();
        UiTestScene ui(engine);
        Chain laidOut = BuildChain(engine, ui.canvas);
        if (!resizerFirst)
            resizer = engine.activeScene().CreateObject("resizer")->AddComponent<LateResizer>();
        // Filled in before any frame runs, because the resizer could be created before the panel
        // existed.
        resizer->panel = laidOut.panel;
        resizer->size = {200, 300};
        (void)laidOut.grandchild->rect();
        // Taken after a layout at the old size, so the check below can tell that the frame really
        // moved the grandchild.
        const Vector3 before = laidOut.grandchild->transform()->position();
        engine.Frame();

        Chain fresh = BuildChain(engine, ui.canvas);
        // Widens the panel from 280 to 270 + 200 = 470 and raises it from 460 to 480 + 300 = 780,
        // the same as the resizer does to the other chain.
        fresh.panel->sizeDelta = {200, 300};
        (void)fresh.grandchild->rect();
        // No rect of this chain is read after the frame, since that could bring it up to date and
        // hide a Transform the frame had left behind.
        const Vector3 a = laidOut.grandchild->transform()->position();
        const Vector3 b = fresh.grandchild->transform()->position();
        const char* label = resizerFirst ? "resizer first" : "resizer last";
        // Without this, two chains that both ignored the resize would still match.
        EXPECT_NE(a.x, before.x) << label << ": the resize moves the grandchild";
        EXPECT_FLOAT_EQ(a.x, b.x) << label;
        EXPECT_FLOAT_EQ(a.y, b.y) << label;
    }
}
