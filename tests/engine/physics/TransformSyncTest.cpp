// Which bodies a step moves: those whose transforms game code changed follow them, the others are left
// alone (a sleeping body stays asleep), and static bodies never take a pose back from the simulation.
#include <gtest/gtest.h>

#include "PhysicsTestObjects.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {
constexpr float kStep = 0.02f;  // Engine::Frame(kStep) runs exactly one physics step
}  // namespace

// Each type gets a fresh engine, so a pose left by one case can't help the next one pass.
TEST(TransformSync, AMovedTransformMovesItsBodyOfAnyTypeAtTheNextStep) {
    for (const RigidbodyType2D type : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic, RigidbodyType2D::Static}) {
        SCOPED_TRACE(static_cast<int>(type));
        Engine engine;
        GameObject* o = AddBox(engine.activeScene(), "body", {0, 0}, {1, 1}, type);
        auto* rb = o->GetComponent<Rigidbody2D>();
        // Without gravity a dynamic body has no reason to drift from the pose it is given during
        // the step that applies it.
        rb->SetGravityScale(0);
        // This first step runs with the body at the origin, so the pose set below has to be picked
        // up as a change and not as the starting placement.
        engine.Frame(kStep);
        o->transform()->SetPosition({3, 4, 0});
        o->transform()->SetRotation(30);
        engine.Frame(kStep);
        ExpectNear(rb->position(), {3, 4});
        EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
        // The transform must still hold the new pose after the step. Writing the body's old pose
        // back over it would show here.
        ExpectNear(Vector2(o->transform()->position()), {3, 4});
    }
}

TEST(TransformSync, AMovedParentCarriesTheBodiesBelowIt) {
    Engine engine;
    GameObject* parent = engine.activeScene().CreateObject("parent");
    GameObject* o = AddBox(engine.activeScene(), "body", {1, 0}, {1, 1}, RigidbodyType2D::Static);
    o->transform()->SetParent(parent->transform());
    engine.Frame(kStep);
    // Only the parent's transform is touched. The child keeps its offset of (1, 0), so its body
    // belongs at (1, 0) + (0, 5) = (1, 5).
    parent->transform()->SetPosition({0, 5, 0});
    engine.Frame(kStep);
    ExpectNear(o->GetComponent<Rigidbody2D>()->position(), {1, 5});
}

TEST(TransformSync, ABodyNobodyMovedIsLeftAsleep) {
    Engine engine;
    AddBox(engine.activeScene(), "floor", {0, -0.5f}, {10, 1}, RigidbodyType2D::Static);
    // The floor's top is at -0.5 + 0.5 = 0 and the box's underside at 0.5 - 0.5 = 0, so the box
    // starts at rest on it and can fall asleep.
    GameObject* box = AddBox(engine.activeScene(), "box", {0, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = box->GetComponent<Rigidbody2D>();
    // The cap of 200 steps, 4 seconds of simulation, ends the loop even if the body stays awake;
    // the assertion after it then stops the test.
    for (int i = 0; i < 200 && !rb->isSleeping(); ++i) engine.Frame(kStep);
    ASSERT_TRUE(rb->isSleeping());
    for (int i = 0; i < 10; ++i) engine.Frame(kStep);
    EXPECT_TRUE(rb->isSleeping()) << "an untouched body is not placed again, which would wake it";
    box->transform()->SetPosition({0, 2, 0});
    engine.Frame(kStep);
    EXPECT_FALSE(rb->isSleeping()) << "a moved one is placed, and woken";
}

TEST(TransformSync, AMoveMadeWhileTheBodyIsDisabledIsTakenWhenItIsEnabledAgain) {
    Engine engine;
    GameObject* o = AddBox(engine.activeScene(), "body", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    auto* rb = o->GetComponent<Rigidbody2D>();
    engine.Frame(kStep);
    rb->SetEnabled(false);
    o->transform()->SetPosition({-2, 1, 0});
    // Steps pass while the body is disabled, so the pending move has to outlast them and still be
    // there when the body comes back.
    engine.Frame(kStep);
    engine.Frame(kStep);
    rb->SetEnabled(true);
    engine.Frame(kStep);
    ExpectNear(rb->position(), {-2, 1});
}
