/*
 * Checks bodies against hand-computed mechanics and their tie to the Transform in both directions.
 * Most tests switch gravity off, apply one influence, run a known number of steps and compare
 * velocity or pose with the formula. Others change type, mass or enabled state along the way and
 * check what must survive the change. Impulses are checked before any frame, since they act at
 * once, while forces and moves wait for the next step.
 */
#include <gtest/gtest.h>

#include "PhysicsTestObjects.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {
constexpr float kStep = 0.02f;  // Engine::Frame(kStep) runs exactly one physics step
constexpr float kGravity = -9.81f;

// Without gravity, any velocity the body shows comes from what the test does to it.
Rigidbody2D* FloatingBody(Scene& scene, Vector2 at = {}) {
    GameObject* o = AddBox(scene, "body", at, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    return rb;
}
}  // namespace

TEST(Rigidbody2D, FallsWithVelocityGravityTimesTime) {
    struct Case {
        int steps;
        float gravityScale;
    };
    // For example, 25 steps at half gravity: t = 0.5 s, so the speed is -9.81 × 0.5 × 0.5 = -2.45.
    for (Case c : {Case{1, 1}, Case{10, 1}, Case{50, 1}, Case{25, 0.5f}, Case{20, 2}}) {
        Engine engine;
        GameObject* o = AddBox(engine.activeScene(), "faller", {0, 100}, {1, 1}, RigidbodyType2D::Dynamic);
        auto* rb = o->GetComponent<Rigidbody2D>();
        rb->SetGravityScale(c.gravityScale);
        for (int i = 0; i < c.steps; ++i) engine.Frame(kStep);
        const float t = c.steps * kStep;
        EXPECT_NEAR(rb->velocity().y, kGravity * c.gravityScale * t, 1e-4f) << c.steps << " steps";
        EXPECT_FLOAT_EQ(rb->velocity().x, 0);
        EXPECT_LT(o->transform()->position().y, 100) << "the fall reaches the Transform";
    }
}

TEST(Rigidbody2D, ContinuousForceActsOverOneStepScaledByMass) {
    struct Case {
        float mass;
        Vector2 force;
    };
    for (Case c : {Case{1, {10, 0}}, Case{2.5f, {0, 40}}, Case{0.2f, {-3, 7}}, Case{50, {500, -250}}}) {
        Engine engine;
        Rigidbody2D* rb = FloatingBody(engine.activeScene());
        rb->SetMass(c.mass);
        rb->AddForce(c.force);
        EXPECT_EQ(rb->velocity(), Vector2::zero()) << "a force waits for the step";
        engine.Frame(kStep);
        // Force times step over mass: 40 on 2.5 kg for 0.02 s gives 0.32.
        const Vector2 expected = c.force * (kStep / c.mass);
        ExpectNear(rb->velocity(), expected);
        engine.Frame(kStep);
        ExpectNear(rb->velocity(), expected);  // spent: the next step adds nothing
    }
}

TEST(Rigidbody2D, ImpulseChangesVelocityAtOnce) {
    struct Case {
        float mass;
        Vector2 impulse;
    };
    for (Case c : {Case{1, {3, 0}}, Case{4, {0, 10}}, Case{0.5f, {-1, 2}}}) {
        Engine engine;
        Rigidbody2D* rb = FloatingBody(engine.activeScene());
        rb->SetMass(c.mass);
        rb->AddForce(c.impulse, ForceMode2D::Impulse);
        // No frame is run; 10 on 4 kg must read 2.5 straight away.
        ExpectNear(rb->velocity(), c.impulse / c.mass);
    }
}

TEST(Rigidbody2D, AngularImpulseUsesInertiaOfTheSetMass) {
    Engine engine;
    Rigidbody2D* rb = FloatingBody(engine.activeScene());
    rb->SetAngularDrag(0);
    rb->SetMass(6);  // a 1 x 1 box of 6 kg has I = m (w² + h²) / 12 = 1
    rb->AddTorque(1, ForceMode2D::Impulse);
    // An impulse of 1 on an inertia of 1 gives 1 radian a second, but the body reports degrees,
    // about 57.3.
    EXPECT_NEAR(rb->angularVelocity(), Mathf::Rad2Deg, 1e-3f);
    // One second without drag, so the angle in degrees equals the angular velocity; the Transform
    // must show it as well.
    for (int i = 0; i < 50; ++i) engine.Frame(kStep);
    EXPECT_NEAR(rb->rotation(), Mathf::Rad2Deg, 1e-2f);
    EXPECT_NEAR(rb->transform()->rotation(), Mathf::Rad2Deg, 1e-2f);
}

TEST(Rigidbody2D, ImpulseOffCentreAlsoTurnsTheBody) {
    Engine engine;
    Rigidbody2D* rb = FloatingBody(engine.activeScene(), {2, 0});
    rb->SetMass(6);  // I = 1, as above
    // The point is in world space, 0.5 right of the centre at (2, 0). The linear part is
    // unaffected by the lever: 3 / 6 = 0.5.
    rb->AddForceAtPosition({0, 3}, {2.5f, 0}, ForceMode2D::Impulse);
    ExpectNear(rb->velocity(), {0, 0.5f});
    EXPECT_NEAR(rb->angularVelocity(), 1.5f * Mathf::Rad2Deg, 1e-3f);  // lever 0.5 × impulse 3 / I
}

// Runs the same shot in both modes; the discrete one shows that the bullet really would miss the
// wall if nothing swept its path.
TEST(Rigidbody2D, ContinuousDetectionStopsAFastBodyTunnellingThroughAnother) {
    for (auto mode : {CollisionDetectionMode2D::Discrete, CollisionDetectionMode2D::Continuous}) {
        Engine engine;
        // Dynamic on purpose: Box2D sweeps ordinary bodies against static ones anyway, so a static
        // wall would not tell the modes apart.
        GameObject* wall = AddBox(engine.activeScene(), "wall", {5, 0}, {0.1f, 4}, RigidbodyType2D::Dynamic);
        auto* wallBody = wall->GetComponent<Rigidbody2D>();
        wallBody->SetGravityScale(0);
        Rigidbody2D* bullet = FloatingBody(engine.activeScene());
        bullet->transform()->SetLocalScale({0.2f, 0.2f, 1});
        bullet->SetCollisionDetectionMode(mode);
        // The bullet reaches 3.7 at most after two steps and starts at 5.3 after three, while the
        // wall spans 4.95 to 5.05, so no step ends in an overlap.
        bullet->SetVelocity({90, 0});  // 1.8 m a step: from 3.6 straight to 5.4 without a look in between
        for (int i = 0; i < 5; ++i) engine.Frame(kStep);
        if (mode == CollisionDetectionMode2D::Continuous)
            EXPECT_GT(wallBody->velocity().x, 10) << "the wall was hit";
        else
            EXPECT_EQ(wallBody->velocity().x, 0) << "Box2D sweeps only bullets against moving bodies";
    }
}

// Box2D derives mass from density and computes it afresh when shapes, type or rotation lock
// change. A mass set by hand has to win after each of these.
TEST(Rigidbody2D, SetMassSurvivesNewCollidersAndTypeSwitches) {
    Engine engine;
    GameObject* o = engine.activeScene().CreateObject("body");
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetMass(3);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({2, 2});
    box->SetDensity(5);  // 20 kg by density alone
    EXPECT_FLOAT_EQ(rb->mass(), 3);
    AddBox(engine.activeScene(), "part", {1, 0}, {1, 1}, std::nullopt, o->transform());
    EXPECT_FLOAT_EQ(rb->mass(), 3);
    for (RigidbodyType2D t : {RigidbodyType2D::Static, RigidbodyType2D::Kinematic}) {
        rb->SetBodyType(t);
        rb->SetBodyType(RigidbodyType2D::Dynamic);
        EXPECT_FLOAT_EQ(rb->mass(), 3);
    }
    rb->SetFreezeRotation(true);
    EXPECT_FLOAT_EQ(rb->mass(), 3);
    // Shows that the simulated body has the mass too, not just the getter: 6 / 3 = 2.
    rb->AddForce({6, 0}, ForceMode2D::Impulse);
    ExpectNear(rb->velocity(), {2, 0});
}

// The settings are made on the template's root, and must still be there on the body of the
// instantiated object.
TEST(Rigidbody2D, SettingsMadeInATemplateApplyWhenTheBodyIsCreated) {
    Engine engine;
    Template recipe("part", [](GameObject& root) {
        auto* rb = root.AddComponent<Rigidbody2D>();
        rb->SetMass(2);
        rb->SetGravityScale(0);
        rb->SetVelocity({1, 2});
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        root.AddComponent<BoxCollider2D>();
    });
    GameObject* o = engine.activeScene().Instantiate(recipe, {5, 0}, 0);
    auto* rb = o->GetComponent<Rigidbody2D>();
    engine.Frame(kStep);
    // One step at (1, 2) from (5, 0) leads to (5.02, 0.04).
    ExpectNear(rb->position(), Vector2{5, 0} + Vector2{1, 2} * kStep);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    // The mass was set before the body became kinematic and must return with the dynamic type.
    EXPECT_FLOAT_EQ(rb->mass(), 2);
}

TEST(Rigidbody2D, KinematicOrStaticSwitchStopsGravity) {
    for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Static}) {
        Engine engine;
        GameObject* o = AddBox(engine.activeScene(), "faller", {0, 100}, {1, 1}, RigidbodyType2D::Dynamic);
        auto* rb = o->GetComponent<Rigidbody2D>();
        for (int i = 0; i < 10; ++i) engine.Frame(kStep);
        // After ten steps the box falls at about 1.96 a second.
        const Vector2 v0 = rb->velocity();
        const Vector2 p0 = rb->position();
        rb->SetBodyType(type);
        for (int i = 0; i < 10; ++i) engine.Frame(kStep);
        // A kinematic body keeps its velocity and coasts on, about 0.39 in 0.2 s; a static one
        // loses it and stays exactly where it was.
        if (type == RigidbodyType2D::Kinematic) {
            ExpectNear(rb->velocity(), v0);
            ExpectNear(rb->position(), p0 + v0 * (10 * kStep));
        } else {
            EXPECT_EQ(rb->velocity(), Vector2::zero());
            EXPECT_EQ(rb->position(), p0);
        }
        rb->SetBodyType(RigidbodyType2D::Dynamic);
        // Read after the switch back, so it is the kept velocity in one case and zero in the
        // other.
        const float before = rb->velocity().y;
        engine.Frame(kStep);
        EXPECT_NEAR(rb->velocity().y, before + kGravity * kStep, 1e-4f) << "falls again once dynamic";
    }
}

// A pose written to the Transform must win over the body's own, whatever its type, and the
// collider has to go along.
TEST(Rigidbody2D, TransformMovedByGameCodeMovesTheBody) {
    for (RigidbodyType2D type :
         {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic, RigidbodyType2D::Static}) {
        Engine engine;
        GameObject* o = AddBox(engine.activeScene(), "body", {0, 0}, {1, 1}, type);
        auto* rb = o->GetComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        engine.Frame(kStep);
        o->transform()->SetPositionAndRotation({3, 4, 0}, 30);
        engine.Frame(kStep);
        ExpectNear(rb->position(), {3, 4});
        EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
        // 3.4 is within 0.5 of the centre, so the point is inside the box at any angle.
        EXPECT_EQ(Physics2D::OverlapPoint({3.4f, 4}), o->GetComponent<Collider2D>())
            << "collides where it was put";
        EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    }
}

TEST(Rigidbody2D, PoseIsWrittenBackToAChildUnderAMovedParent) {
    Engine engine;
    GameObject* parent = engine.activeScene().CreateObject("parent");
    GameObject* child =
        AddBox(engine.activeScene(), "child", {1, 0}, {1, 1}, RigidbodyType2D::Dynamic, parent->transform());
    auto* rb = child->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    engine.Frame(kStep);

    // The child's Transform is not touched itself; its body has to notice that the world pose
    // changed through the parent.
    parent->transform()->SetPositionAndRotation({10, 5, 0}, 90);
    parent->transform()->SetLocalScale({2, 2, 1});
    engine.Frame(kStep);
    ExpectNear(rb->position(), {10, 7});  // (1, 0) turned a quarter and doubled
    EXPECT_NEAR(rb->rotation(), 90, 1e-3f);

    rb->SetVelocity({3, 0});
    engine.Frame(kStep);
    ExpectNear(rb->position(), {10.06f, 7});
    ExpectNear(child->transform()->position(), {10.06f, 7});
    // The world step of 0.06 along x, turned back by 90 degrees and halved by the scale, is -0.03
    // along the parent's y.
    ExpectNear(child->transform()->localPosition(), {1, -0.03f});  // back through the parent
    EXPECT_NEAR(child->transform()->localRotation(), 0, 1e-3f);
}

// Getting there in one step takes a speed of 50 along x, which must not remain as the body's
// velocity afterwards.
TEST(Rigidbody2D, KinematicMovePositionTravelsThereInOneStepAndKeepsItsVelocity) {
    Engine engine;
    GameObject* o = AddBox(engine.activeScene(), "mover", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->MovePosition({1, 0.5f});
    rb->MoveRotation(45);
    engine.Frame(kStep);
    ExpectNear(rb->position(), {1, 0.5f});
    EXPECT_NEAR(rb->rotation(), 45, 1e-3f);
    EXPECT_EQ(rb->velocity(), Vector2::zero());
    ExpectNear(o->transform()->position(), {1, 0.5f});
}

TEST(Rigidbody2D, RestingBodyFallsAsleepAndWakesUp) {
    Engine engine;
    AddBox(engine.activeScene(), "ground", {0, 0}, {10, 1}, std::nullopt);
    GameObject* o = AddBox(engine.activeScene(), "box", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = o->GetComponent<Rigidbody2D>();
    EXPECT_FALSE(rb->isSleeping());
    // Box2D puts a body to sleep after about half a second of rest, and 2.4 s leave ample time for
    // that.
    for (int i = 0; i < 120; ++i) engine.Frame(kStep);
    EXPECT_TRUE(rb->isSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->isSleeping());
}

// Disabling a body takes its collider out of the world with it, while destroying the body leaves
// the collider behind on its own.
TEST(Rigidbody2D, DisabledBodyStopsAndDestroyedBodyLeavesItsColliderInPlace) {
    Engine engine;
    GameObject* o = AddBox(engine.activeScene(), "box", {0, 10}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->SetEnabled(false);
    for (int i = 0; i < 10; ++i) engine.Frame(kStep);
    EXPECT_EQ(o->transform()->position(), Vector3(0, 10, 0));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 10}), nullptr) << "a disabled body is out of the world";

    // Enabled again first, so the collider is back in the world on this body when the body is
    // destroyed.
    rb->SetEnabled(true);
    Destroy(rb);
    engine.Frame(kStep);
    auto* box = o->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    // With gravity still acting on it, the box would have left this spot; finding it here shows
    // that it no longer falls.
    for (int i = 0; i < 10; ++i) engine.Frame(kStep);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 10}), box) << "the collider stays, on a static body of its own";
}
