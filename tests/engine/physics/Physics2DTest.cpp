/*
 * Checks the world-wide queries and gravity. Colliders are placed at known spots and rays or
 * points are tried against them without running a frame, so the queries must see new objects at
 * once. The gravity test does run frames, to see a body follow the new value.
 */
#include <gtest/gtest.h>

#include "PhysicsTestObjects.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

TEST(Physics2D, RaycastReportsTheNearestHit) {
    Engine engine;
    GameObject* ground = AddBox(engine.activeScene(), "ground", {0, 0}, {10, 1}, std::nullopt);
    GameObject* shelf = AddBox(engine.activeScene(), "shelf", {3, 2}, {2, 0.5f}, std::nullopt);

    const RaycastHit2D down = Physics2D::Raycast({0, 5}, {0, -1});
    ASSERT_TRUE(down);
    EXPECT_EQ(down.collider, ground->GetComponent<Collider2D>());
    ExpectNear(down.point, {0, 0.5f});
    ExpectNear(down.normal, {0, 1});
    EXPECT_NEAR(down.distance, 4.5f, 1e-4f);

    // Distance is in world units, not multiples of the direction: from 5 down to the shelf's top
    // at 2.25 is 2.75. The ground below it is hit later and must not be reported.
    const RaycastHit2D throughBoth = Physics2D::Raycast({3, 5}, {0, -2});  // direction need not be unit
    ASSERT_TRUE(throughBoth);
    EXPECT_EQ(throughBoth.collider, shelf->GetComponent<Collider2D>());
    EXPECT_NEAR(throughBoth.distance, 2.75f, 1e-4f);

    const RaycastHit2D slanted = Physics2D::Raycast({-4, 4.5f}, {1, -1});
    ASSERT_TRUE(slanted);
    ExpectNear(slanted.point, {0, 0.5f});
    EXPECT_NEAR(slanted.distance, 4 * std::sqrt(2.f), 1e-4f);

    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, 1})) << "pointing away";
    // The ground is 4.5 away, just beyond the limit of 4.
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}, 4)) << "too short";
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, 0})) << "no direction";
}

TEST(Physics2D, OverlapPointFindsTheColliderThere) {
    Engine engine;
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr) << "no world yet";
    GameObject* box = AddBox(engine.activeScene(), "box", {1, 1}, {2, 2}, RigidbodyType2D::Dynamic);
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 0.1f}), box->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({2.1f, 1}), nullptr);
}

TEST(Physics2D, GravityCanBeChanged) {
    Engine engine;
    ExpectNear(Physics2D::gravity(), {0, -9.81f});
    GameObject* o = AddBox(engine.activeScene(), "box", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    Physics2D::SetGravity({1, 2});
    ExpectNear(Physics2D::gravity(), {1, 2});
    // One second in all, so the velocity equals the gravity set after the body was made.
    for (int i = 0; i < 50; ++i) engine.Frame(0.02f);
    ExpectNear(o->GetComponent<Rigidbody2D>()->velocity(), {1, 2});
}
