/*
 * Slides an object with TweenToPos and compares its position at known moments. The scene uses a
 * linear curve, so the distance covered is proportional to the time, and frames last a quarter of
 * a second, so four of them make one second. Each test starts a slide, advances by whole frames
 * and checks the point reached.
 */
#include <gtest/gtest.h>

#include "engine/anim/Ease.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/presentation/TweenToPos.h"

using engine::GameObject;
using engine::Vector3;

namespace {

struct SlideScene {
    explicit SlideScene(engine::Engine& engine, float delay = 0, float duration = 1) {
        engine::Scene& scene = engine.activeScene();
        mover = scene.CreateObject("Mover");
        slide = mover->AddComponent<TweenToPos>();
        slide->delay = delay;
        slide->duration = duration;
        slide->curve = engine::Ease::Linear();
        target = scene.CreateObject("Target");
        target->transform()->SetPosition({4, 8, 0});
    }
    Vector3 At() const { return mover->transform()->position(); }

    GameObject* mover = nullptr;
    TweenToPos* slide = nullptr;
    GameObject* target = nullptr;
};

void Frames(engine::Engine& engine, int count) {
    for (int i = 0; i < count; ++i) engine.Frame(0.25f);
}

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(TweenToPos, SlidesToTheTargetObjectAfterItsDelay) {
    engine::Engine engine;
    SlideScene s(engine, 0.5f, 1);
    s.slide->StartTween(s.target->transform());
    s.target->transform()->SetPosition({-5, -5, 0});  // read when asked, not followed

    Frames(engine, 2);
    ExpectNear(s.At(), {0, 0, 0});
    // The delay of 0.5 s is used up, so two more frames are half of the one-second slide: halfway
    // to (4, 8, 0).
    Frames(engine, 2);
    ExpectNear(s.At(), {2, 4, 0});
    Frames(engine, 2);
    ExpectNear(s.At(), {4, 8, 0});
}

TEST(TweenToPos, RunsInGameTime) {
    engine::Engine engine;
    SlideScene s(engine);
    engine::Time::SetTimeScale(0.5f);
    s.slide->StartTween(Vector3{4, 0, 0});
    Frames(engine, 4);  // one real second, half a second of game time
    engine::Time::SetTimeScale(1);
    ExpectNear(s.At(), {2, 0, 0});
}

TEST(TweenToPos, ANewTargetStopsTheSlideWhereItIsAndHeadsThere) {
    engine::Engine engine;
    SlideScene s(engine);
    s.slide->StartTween(Vector3{4, 0, 0});
    Frames(engine, 2);
    ExpectNear(s.At(), {2, 0, 0});

    s.slide->StartTween(Vector3{2, 4, 0});
    ExpectNear(s.At(), {2, 0, 0});
    // The second slide takes its full second again from (2, 0, 0), so half a second covers 2 of
    // the 4 units.
    Frames(engine, 2);
    ExpectNear(s.At(), {2, 2, 0});
    // Only two frames are needed to arrive; the other two show that the mover doesn't overshoot.
    Frames(engine, 4);
    ExpectNear(s.At(), {2, 4, 0});
}

TEST(TweenToPos, ATimedSlideWaitsAtTheTargetThenSlidesBack) {
    engine::Engine engine;
    SlideScene s(engine);
    s.slide->StartTimedTween(s.target->transform(), 1, {0, -2, 0});

    Frames(engine, 4);
    ExpectNear(s.At(), {4, 8, 0});
    Frames(engine, 3);  // waiting
    ExpectNear(s.At(), {4, 8, 0});
    // Ten frames are 2.5 s: one second out, one waiting, half a second into the way back.
    Frames(engine, 3);
    EXPECT_LT(s.At().y, 8);
    Frames(engine, 4);
    ExpectNear(s.At(), {0, -2, 0});
}
