/*
 * Checks where colliders lie in the world and how they react when something around them changes. A
 * typical test builds an Engine, puts objects into its active scene, steps it with Frame and then
 * compares a collider's bounds or a Physics2D point query with values worked out by hand. Queries
 * made without a Frame in between show that a change takes effect at once, while those after a
 * Frame show that the physics step agrees. Attachment to a body, whether on the same object or on
 * an ancestor, is tested in the same way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "PhysicsTestObjects.h"
#include "engine/core/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace engine;

namespace {
constexpr float kStep = 0.02f;

// Compares the corners rather than centre and extents, so the tables below can state the box
// directly. The trace names the case in a failure, which the shared helper could not do by itself.
void ExpectBounds(const Bounds& actual, Vector2 min, Vector2 max, const std::string& label) {
    SCOPED_TRACE(label);
    ExpectNear(actual.min(), min);
    ExpectNear(actual.max(), max);
}
}  // namespace

TEST(Collider2D, WorldBoundsFollowShapeAndTransform) {
    // One row of the table: make adds and configures the collider after the transform has been
    // set, and min and max are the expected world corners.
    struct Case {
        std::string label;
        Vector3 position;
        float rotation;
        Vector3 scale;
        std::function<Collider2D*(GameObject&)> make;
        Vector2 min, max;
    };
    const std::vector<Case> cases{
        {"box",
         {2, 3},
         0,
         {1, 1, 1},
         [](GameObject& o) {
             auto* b = o.AddComponent<BoxCollider2D>();
             b->SetSize({2, 1});
             return b;
         },
         {1, 2.5f},
         {3, 3.5f}},
        {"scaled box with offset",
         {2, 3},
         0,
         {2, 1, 1},
         [](GameObject& o) {
             auto* b = o.AddComponent<BoxCollider2D>();
             b->SetSize({2, 1});
             // Offset and size both take on the scale: the offset 1 becomes 2 and the width 2
             // becomes 4, so the box is centred on x = 4 and runs from 2 to 6.
             b->SetOffset({1, 0});
             return b;
         },
         {2, 2.5f},
         {6, 3.5f}},
        {"box turned a quarter",
         {0, 0},
         90,
         {1, 1, 1},
         [](GameObject& o) {
             auto* b = o.AddComponent<BoxCollider2D>();
             // After 90 degrees the width 4 lies along y and the height 1 along x, hence half
             // extents of 0.5 and 2.
             b->SetSize({4, 1});
             return b;
         },
         {-0.5f, -2},
         {0.5f, 2}},
        {"box with rounded edges",
         {0, 0},
         0,
         {1, 1, 1},
         [](GameObject& o) {
             auto* b = o.AddComponent<BoxCollider2D>();
             // The size keeps its default of 1 x 1, and the radius is added outside it: 0.5 + 0.25
             // = 0.75 to each side.
             b->SetEdgeRadius(0.25f);
             return b;
         },
         {-0.75f, -0.75f},
         {0.75f, 0.75f}},
        {"circle on a turned, scaled object",
         {1, 1},
         90,
         {2, 2, 1},
         [](GameObject& o) {
             // The radius stays at its default of 0.5, which the scale doubles to 1. Around the
             // centre (1, 3) that gives x from 0 to 2 and y from 2 to 4.
             auto* c = o.AddComponent<CircleCollider2D>();
             c->SetOffset({1, 0});  // ends up 2 above the object
             return c;
         },
         {0, 2},
         {2, 4}},
        {"triangle turned a quarter",
         {5, 5},
         90,
         {1, 1, 1},
         [](GameObject& o) {
             auto* p = o.AddComponent<PolygonCollider2D>();
             p->SetPoints({{0, 0}, {2, 0}, {0, 1}});  // turns into (0, 0), (0, 2), (-1, 0)
             return p;
         },
         {4, 5},
         {5, 7}},
        {"polygon turned an eighth",
         {0, 0},
         45,
         {1, 1, 1},
         [](GameObject& o) {
             auto* p = o.AddComponent<PolygonCollider2D>();
             // The corners lie √2 from the origin, and 45 degrees bring them onto the axes, so the
             // bounds grow from 1 to √2.
             p->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
             return p;
         },
         {-std::sqrt(2.f), -std::sqrt(2.f)},
         {std::sqrt(2.f), std::sqrt(2.f)}},
    };
    for (const Case& c : cases) {
        Engine engine;
        GameObject* o = engine.activeScene().CreateObject("o");
        o->transform()->SetPositionAndRotation(c.position, c.rotation);
        o->transform()->SetLocalScale(c.scale);
        Collider2D* collider = c.make(*o);
        // Bounds have to be right before any physics step has run, and the step must not change
        // them.
        ExpectBounds(collider->bounds(), c.min, c.max, c.label + ", before a step");
        engine.Frame(kStep);
        ExpectBounds(collider->bounds(), c.min, c.max, c.label + ", after a step");
    }
}

// Bounds must come from the body's present pose and not from where the collider was created.
TEST(Collider2D, BoundsOfAFallingBodyFollowIt) {
    Engine engine;
    GameObject* o = AddBox(engine.activeScene(), "box", {0, 10}, {1, 2}, RigidbodyType2D::Dynamic);
    for (int i = 0; i < 20; ++i) engine.Frame(kStep);
    const Vector2 p = o->GetComponent<Rigidbody2D>()->position();
    // Guards the comparison below: had the box not fallen, bounds stuck at the start would pass
    // too. In 0.4 s it drops about 0.8.
    ASSERT_LT(p.y, 9.5f);
    ExpectBounds(o->GetComponent<Collider2D>()->bounds(), p - Vector2{0.5f, 1}, p + Vector2{0.5f, 1},
                 "falling");
}

// Reading bounds must leave nothing stale behind. Each change is applied to two equal setups, of
// which just one was asked for its bounds beforehand, and both must then give the same answer.
TEST(Collider2D, BoundsAskedBeforeAChangeComeOutAsIfNeverAskedAfterIt) {
    struct Case {
        const char* label;
        std::optional<RigidbodyType2D> body;
        std::function<void(GameObject& parent, GameObject& o)> change;
    };
    // The changes reach the bounds by different routes: the object's transform, its parent's, the
    // collider's own settings, and plain simulation, where the change does nothing and gravity
    // does the moving.
    const Case cases[] = {
        {"object moved", RigidbodyType2D::Static,
         [](GameObject&, GameObject& o) { o.transform()->Translate({2, -4, 0}); }},
        {"parent turned", RigidbodyType2D::Kinematic,
         [](GameObject& parent, GameObject&) { parent.transform()->SetRotation(30); }},
        {"box resized", RigidbodyType2D::Static,
         [](GameObject&, GameObject& o) { o.GetComponent<BoxCollider2D>()->SetSize({3, 0.5f}); }},
        {"offset changed", std::nullopt,
         [](GameObject&, GameObject& o) { o.GetComponent<BoxCollider2D>()->SetOffset({0.5f, 1}); }},
        {"object scaled", RigidbodyType2D::Static,
         [](GameObject&, GameObject& o) { o.transform()->SetLocalScale({2, 1, 1}); }},
        {"body falling", RigidbodyType2D::Dynamic, [](GameObject&, GameObject&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Two worlds alike; bounds are read before the change in the first only.
        Engine engine;
        // Index 0 is asked early, index 1 is not. Both sets share one engine and stand 100 apart,
        // too far to touch each other.
        Collider2D* colliders[2];
        GameObject* parents[2];
        GameObject* objects[2];
        for (int i = 0; i < 2; ++i) {
            parents[i] = engine.activeScene().CreateObject("parent");
            parents[i]->transform()->SetPosition({static_cast<float>(100 * i), 0});
            objects[i] = AddBox(engine.activeScene(), "box", {static_cast<float>(100 * i) + 1, 5}, {1, 2}, c.body,
                                parents[i]->transform());
            colliders[i] = objects[i]->GetComponent<Collider2D>();
        }
        engine.Frame(kStep);
        // The result is dropped on purpose; the call matters for whatever it may leave stored.
        colliders[0]->bounds();
        for (int i = 0; i < 2; ++i) c.change(*parents[i], *objects[i]);
        for (int frame = 0; frame < 3; ++frame) {
            // The first pass compares right after the change, before any step, and the later two
            // after one and two more steps.
            const Bounds asked = colliders[0]->bounds(), fresh = colliders[1]->bounds();
            ExpectNear(asked.center - fresh.center, {-100, 0});  // the second world lies 100 to the right
            ExpectNear(asked.extents, fresh.extents);
            engine.Frame(kStep);
        }
    }
}

// A collider without a body of its own belongs to the nearest body above it, adds to that body's
// mass and moves with it.
TEST(Collider2D, ColliderOnAChildShapesTheAncestorsBody) {
    Engine engine;
    GameObject* root = AddBox(engine.activeScene(), "root", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = root->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    GameObject* arm = engine.activeScene().CreateObject("arm", root->transform());
    arm->transform()->SetLocalPosition({2, 0, 0});
    auto* armBox = arm->AddComponent<BoxCollider2D>();
    EXPECT_EQ(armBox->attachedRigidbody(), rb);
    // Asked before any Frame, so the new collider must be in the world at once.
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), armBox);

    // Without drag the spin stays at 90 degrees a second, which makes exactly a quarter turn in 50
    // steps of 0.02 s.
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(90);
    for (int i = 0; i < 50; ++i) engine.Frame(kStep);  // a quarter turn about the centre of mass, (1, 0)

    EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), armBox) << "the arm turns with the body";
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
    // Both boxes weigh the same, so they circle (1, 0) at a distance of 1: the arm goes from (2,
    // 0) to (1, 1) and the root from (0, 0) to (1, -1).
    ExpectNear(arm->transform()->position(), {1, 1}, 1e-2f);
    ExpectNear(root->transform()->position(), {1, -1}, 1e-2f);
}

TEST(Collider2D, ChildColliderMovedOnItsOwnIsRebuiltInPlace) {
    Engine engine;
    GameObject* root = AddBox(engine.activeScene(), "root", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    GameObject* arm = AddBox(engine.activeScene(), "arm", {2, 0}, {1, 1}, std::nullopt, root->transform());
    engine.Frame(kStep);
    // The child moves against its parent while the body stands still, so the shape has to change
    // its place within the body.
    arm->transform()->SetLocalPosition({0, 3, 0});
    engine.Frame(kStep);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 3}), arm->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
}

// The collider first stands alone and must move over to the body when one is added to its object
// later.
TEST(Collider2D, ColliderAddedBeforeTheBodyJoinsIt) {
    Engine engine;
    GameObject* o = engine.activeScene().CreateObject("o");
    o->transform()->SetPosition({0, 10});
    auto* box = o->AddComponent<BoxCollider2D>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* rb = o->AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->attachedRigidbody(), rb);
    for (int i = 0; i < 20; ++i) engine.Frame(kStep);
    // After 20 steps the box has fallen by about 0.8, more than its half height, so only a
    // leftover shape could still cover (0, 10).
    EXPECT_EQ(Physics2D::OverlapPoint({0, 10}), nullptr) << "no static copy left behind";
    EXPECT_EQ(Physics2D::OverlapPoint(rb->position()), box);
}

TEST(Collider2D, ColliderWithoutABodyStaysPut) {
    Engine engine;
    GameObject* o = AddBox(engine.activeScene(), "wall", {3, 3}, {1, 1}, std::nullopt);
    for (int i = 0; i < 20; ++i) engine.Frame(kStep);
    EXPECT_EQ(o->transform()->position(), Vector3(3, 3, 0));
    EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), o->GetComponent<Collider2D>());
}

TEST(Collider2D, ScaleChangeRebuildsTheShape) {
    Engine engine;
    GameObject* o = AddBox(engine.activeScene(), "box", {0, 0}, {1, 1}, RigidbodyType2D::Static);
    // x = 1.5 lies outside the half width of 0.5, but inside the 2 that a scale of 4 gives.
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), nullptr);
    o->transform()->SetLocalScale({4, 1, 1});
    engine.Frame(kStep);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), o->GetComponent<Collider2D>());
}

// The outline may be concave and wound either way; the square from (1, 1) to (2, 2) must stay
// free, while the bounds still span it.
TEST(Collider2D, ConcavePolygonLeavesItsNotchEmpty) {
    Engine engine;
    GameObject* o = engine.activeScene().CreateObject("L");
    auto* l = o->AddComponent<PolygonCollider2D>();
    l->SetPoints({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}});  // clockwise
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 1.5f}), l);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.5f}), l);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr);
    ExpectBounds(l->bounds(), {0, 0}, {2, 2}, "L");
}

// Disabling the component and deactivating its object both take the shape out, with no Frame
// needed for the queries to notice.
TEST(Collider2D, DisabledColliderIsOutOfTheWorld) {
    Engine engine;
    GameObject* o = AddBox(engine.activeScene(), "box", {0, 0}, {1, 1}, std::nullopt);
    auto* box = o->GetComponent<BoxCollider2D>();
    box->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    box->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    o->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST(Collider2D, BouncinessDecidesWhetherABallBouncesBack) {
    for (float bounciness : {0.f, 0.9f}) {
        Engine engine;
        AddBox(engine.activeScene(), "ground", {0, 0}, {10, 1}, std::nullopt);
        GameObject* ball = engine.activeScene().CreateObject("ball");
        ball->transform()->SetPosition({0, 3});
        auto* rb = ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->SetBounciness(bounciness);
        // Upward speed is positive and the fall negative, so the maximum stays 0 until the ball
        // bounces.
        float highestRebound = 0;
        for (int i = 0; i < 60; ++i) {
            engine.Frame(kStep);
            highestRebound = std::max(highestRebound, rb->velocity().y);
        }
        if (bounciness > 0)
            EXPECT_GT(highestRebound, 4) << "comes back up at most of its landing speed";
        else
            EXPECT_LT(highestRebound, 0.1f) << "stays down";
    }
}
