/*
 * Checks a paged scroll view made of a ScrollRect, a component that lays pages out by screen
 * width, and one that glides to the nearest page. Positions are normalized from 0 at the first
 * page to 1 at the last, so page i of n sits at i / (n - 1). Scroll events set the snap goal,
 * frames move the view toward it, and a requested page locks the goal until arrival or a new
 * touch. The tests build the view, feed it positions, velocities or touches, then let it settle.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestScene.h"
#include "game/menus/ScrollRectScreenSetup.h"
#include "game/menus/SmoothScrollRectSnap.h"

using namespace engine;

namespace {
// A full-screen sideways view over `pages` pages, each one screen wide, snapping on every page.
struct PagedView {
    // Reads the screen size once, so a test that changes the size has to do so before building the
    // view.
    PagedView(UiTestScene& ui, int pages) {
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        engine::Scene& scene = ui.engine.activeScene();
        scene.BeginBuild();
        scroll = ui.Add<ScrollRect>("Shop", {0, 0, w, h});
        scroll->vertical = false;
        scroll->content = ui.Place("Pages", {0, 0, w, h}, scroll->gameObject())->GetComponent<RectTransform>();
        // The pages start on top of each other and narrower than the screen; spreading them out is
        // left to the setup component.
        for (int i = 0; i < pages; ++i)
            ui.Place("Page" + std::to_string(i), {0, 0, w * 0.8f, h * 0.8f}, scroll->content->gameObject());
        setup = scroll->gameObject()->AddComponent<ScrollRectScreenSetup>();
        snap = scroll->gameObject()->AddComponent<SmoothScrollRectSnap>();
        // One step per page sideways and a single step vertically.
        snap->numberOfSteps = {pages, 1};
        scene.EndBuild();
        // Runs a frame so that the components have done their first work before a test reads sizes
        // or positions.
        ui.engine.Frame();
    }
    float Position() const { return scroll->horizontalNormalizedPosition(); }
    // Settles with no finger down; false if it never came to rest.
    bool Settle(UiTestScene& ui, int maxFrames = 600) {
        // The frame limit turns a view that keeps moving into a failed assertion instead of an
        // endless loop.
        for (int i = 0; i < maxFrames; ++i) {
            const float before = Position();
            ui.engine.Frame();
            // An unchanged position alone is not enough, so the velocity must also be zero and no
            // requested glide may still hold the lock.
            if (Position() == before && scroll->velocity() == Vector2{} && !snap->snapDisabled()) return true;
        }
        return false;
    }

    ScrollRect* scroll = nullptr;
    ScrollRectScreenSetup* setup = nullptr;
    SmoothScrollRectSnap* snap = nullptr;
};

// Sets the screen size for one test and puts the former size back on leaving, since the size is
// global.
struct ScreenSize {
    ScreenSize(int w, int h) : oldW(Screen::width()), oldH(Screen::height()) { Screen::SetSize(w, h); }
    ~ScreenSize() { Screen::SetSize(oldW, oldH); }
    int oldW, oldH;
};
}  // namespace

TEST(ScrollRectScreenSetup, LaysThePagesOutOneScreenWideEach) {
    ScreenSize size(1080, 1920);
    Engine engine;
    UiTestScene ui(engine);
    PagedView view(ui, 4);
    EXPECT_FLOAT_EQ(view.setup->AdjustedScreenWidth(), 1080);
    EXPECT_FLOAT_EQ(view.scroll->content->size().x, 4320);
    // Page i is centred at (i + 0.5) * 1080, so page 2 sits at 2700.
    const float centres[] = {540, 1620, 2700, 3780};
    for (int i = 0; i < 4; ++i) {
        auto* page = view.scroll->content->transform()->GetChild(i)->gameObject()->GetComponent<RectTransform>();
        EXPECT_FLOAT_EQ(page->anchoredPosition().x, centres[i]) << i;
    }
}

TEST(ScrollRectScreenSetup, AScaledContentCountsTheScreenInItsOwnUnits) {
    ScreenSize size(1080, 1920);
    Engine engine;
    UiTestScene ui(engine);
    PagedView view(ui, 2);
    view.scroll->content->transform()->SetLocalScale({2, 2, 1});
    // At a scale of 2, one content unit covers two screen units, so the 1080 screen is 540 wide in
    // content units.
    EXPECT_FLOAT_EQ(view.setup->AdjustedScreenWidth(), 540);
}

TEST(SmoothScrollRectSnap, ReleasedBetweenPagesItSettlesOnTheNearestHalvesToEven) {
    struct Case {
        float released, settles;
    };
    // Three pages at 0, 0.5 and 1: 0.25 and 0.75 are exactly halfway (0.5 and 1.5 pages).
    for (const Case c : {Case{0.74f, 0.5f}, Case{0.25f, 0}, Case{0.75f, 1}, Case{0.1f, 0}, Case{0.6f, 0.5f}}) {
        SCOPED_TRACE(c.released);
        Engine engine;
        UiTestScene ui(engine);
        PagedView view(ui, 3);
        // The goal follows from the reported position alone: 0.74 of 2 steps is 1.48, which rounds
        // to 1 and gives 0.5.
        view.snap->OnValueChanged({c.released, 0});
        EXPECT_FLOAT_EQ(view.snap->snapGoal().x, c.settles);
        // The view itself is moved separately, because calling OnValueChanged only reports a
        // position.
        view.scroll->SetHorizontalNormalizedPosition(c.released);
        ASSERT_TRUE(view.Settle(ui));
        EXPECT_NEAR(view.Position(), c.settles, 1e-4f);
    }
}

TEST(SmoothScrollRectSnap, AFastFlingCoastsBeforeTheSnapStarts) {
    Engine engine;
    UiTestScene ui(engine);
    PagedView view(ui, 3);
    view.scroll->SetHorizontalNormalizedPosition(0.3f);
    // The threshold is compared with the squared speed, which avoids a square root; a speed of 400
    // squares to 160000.
    const float threshold = view.snap->snapSpeed * 1000;
    view.scroll->SetVelocity({-400, 0});  // moving right through the content, well over the threshold
    float last = view.Position();
    while (view.scroll->velocity().sqrMagnitude() >= threshold) {
        engine.Frame();
        // Only the fling moves the view: forward, never pulled back toward a page.
        EXPECT_GE(view.Position(), last);
        last = view.Position();
    }
    ASSERT_TRUE(view.Settle(ui));
    EXPECT_NEAR(view.Position(), 0.5f, 1e-4f);
}

TEST(SmoothScrollRectSnap, AFingerOnTheScreenHoldsTheSnap) {
    Engine engine;
    UiTestScene ui(engine);
    PagedView view(ui, 3);
    view.scroll->SetHorizontalNormalizedPosition(0.3f);
    view.snap->OnValueChanged({0.3f, 0});
    // The goal is already 0.5, since 0.3 of 2 steps rounds to 1, so staying at 0.3 shows that the
    // touch holds the view back.
    for (int i = 0; i < 10; ++i) ui.Touch(TouchPhase::Stationary, {5, 5});
    EXPECT_NEAR(view.Position(), 0.3f, 1e-4f);
}

TEST(SmoothScrollRectSnap, ARequestedPageGlidesThereIgnoringScrollEventsUntilItArrives) {
    Engine engine;
    UiTestScene ui(engine);
    PagedView view(ui, 3);
    // Pages count from 0, so 2 is the last of three and its goal is 2 / 2 = 1.
    view.snap->ScrollToSnapX(2);
    EXPECT_FLOAT_EQ(view.snap->snapGoal().x, 1);
    EXPECT_TRUE(view.snap->snapDisabled());
    engine.Frame();
    // Being strictly between the ends after one frame shows a glide, not a jump.
    ASSERT_GT(view.Position(), 0);
    ASSERT_LT(view.Position(), 1);
    view.snap->OnValueChanged({0.1f, 0});  // what the glide's own movement reports
    // Unlocked, a report of 0.1 would have moved the goal to 0.
    EXPECT_FLOAT_EQ(view.snap->snapGoal().x, 1);
    ASSERT_TRUE(view.Settle(ui));
    EXPECT_NEAR(view.Position(), 1, 1e-4f);
    EXPECT_FALSE(view.snap->snapDisabled());

    // Past the last page the request stops at the last page.
    view.snap->ScrollToSnapX(7);
    EXPECT_FLOAT_EQ(view.snap->snapGoal().x, 1);
}

TEST(SmoothScrollRectSnap, ANewFingerCancelsARequestedGlide) {
    Engine engine;
    UiTestScene ui(engine);
    PagedView view(ui, 3);
    view.snap->ScrollToSnapX(2);
    engine.Frame();
    ui.Touch(TouchPhase::Began, {5, 5});
    ui.Touch(TouchPhase::Ended, {5, 5});
    // The touch frees the lock before arrival, so the next report sets the goal again: 0.1 of 2
    // steps rounds to 0.
    EXPECT_FALSE(view.snap->snapDisabled());
    view.snap->OnValueChanged({0.1f, 0});
    EXPECT_FLOAT_EQ(view.snap->snapGoal().x, 0);
}

TEST(SmoothScrollRectSnap, ASecondRequestReplacesTheFirstLock) {
    Engine engine;
    UiTestScene ui(engine);
    PagedView view(ui, 4);
    view.snap->ScrollToSnapX(3);
    engine.Frame();
    // Asked while the first glide is still under way, so the new goal has to take over from page
    // 3.
    view.snap->ScrollToSnapX(1);
    ASSERT_TRUE(view.Settle(ui));
    // Page 1 of four sits at 1 / 3; Settle has also waited for the lock to clear.
    EXPECT_NEAR(view.Position(), 1.f / 3, 1e-4f);
}
