/*
 * Checks how transforms combine through the parent chain and what changes when a parent is set or
 * removed. World positions come from scaling, rotating and then moving the local position, and
 * setting a world position has to undo those steps in reverse. Setting a parent also affects
 * whether an object is active, and must not form a loop.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
// The tolerance takes up the rounding of the float sines and cosines behind a rotation.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Transform, ChildFollowsParentRotationAndScale) {
    Engine engine;
    GameObject* parent = engine.activeScene().CreateObject("p");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalRotation(90);
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* child = engine.activeScene().CreateObject("c", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    // The local point (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by
    // the parent's (10, 0), giving (10, 2). Another order of the steps would land elsewhere.
    ExpectNear(child->transform()->position(), {10, 2, 0});
    EXPECT_FLOAT_EQ(child->transform()->rotation(), 90);
    ExpectNear(child->transform()->InverseTransformPoint({10, 2, 0}), {0, 0, 0});
    // The way back subtracts the position to get (0, 2), turns it to (2, 0) and divides by 2.
    ExpectNear(parent->transform()->InverseTransformPoint({10, 2, 0}), {1, 0, 0});
}

TEST(Transform, WorldPositionRoundTripsThroughLocal) {
    Engine engine;
    GameObject* parent = engine.activeScene().CreateObject("p");
    parent->transform()->SetPositionAndRotation({-3, 4, 0}, 37);
    // Unequal scales under a rotation expose a wrong order: the offset must be turned back by 37
    // degrees first, and only then divided by 0.5 and 3 along the parent's axes.
    parent->transform()->SetLocalScale({0.5f, 3, 1});
    GameObject* child = engine.activeScene().CreateObject("c", parent->transform());
    for (Vector3 target : {Vector3{0, 0, 0}, Vector3{5, -2, 1}, Vector3{-100, 50, 0}}) {
        child->transform()->SetPosition(target);
        ExpectNear(child->transform()->position(), target);
    }
}

TEST(Transform, ReparentingKeepsWorldPoseWhenAsked) {
    Engine engine;
    GameObject* a = engine.activeScene().CreateObject("a");
    GameObject* b = engine.activeScene().CreateObject("b");
    b->transform()->SetPositionAndRotation({5, 5, 0}, 45);
    a->transform()->SetPositionAndRotation({1, 2, 0}, 10);
    // Keeping the world pose means rewriting the local one: the local rotation, for example, has
    // to become 10 - 45 = -35 degrees.
    a->transform()->SetParent(b->transform(), true);
    ExpectNear(a->transform()->position(), {1, 2, 0});
    EXPECT_NEAR(a->transform()->rotation(), 10, 1e-4f);
    a->transform()->SetParent(nullptr, false);
    // Removing the parent must also take the object out of the old parent's list of children.
    EXPECT_EQ(b->transform()->childCount(), 0);
}

TEST(Transform, ParentingUnderAnInactiveObjectDeactivates) {
    Engine engine;
    GameObject* a = engine.activeScene().CreateObject("a");
    GameObject* b = engine.activeScene().CreateObject("b");
    b->SetActive(false);
    a->transform()->SetParent(b->transform());
    EXPECT_FALSE(a->activeInHierarchy());
    a->transform()->SetParent(nullptr);
    // The object becomes active again without a SetActive call, so the inactive parent must not
    // have overwritten the child's own flag.
    EXPECT_TRUE(a->activeInHierarchy());
}

TEST(Transform, RefusesToParentUnderItsOwnChild) {
    Engine engine;
    GameObject* a = engine.activeScene().CreateObject("a");
    GameObject* b = engine.activeScene().CreateObject("b", a->transform());
    // Accepting this would make each object the other's parent, and a walk up the chain would have
    // no end. Both links must stay as they were.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->parent(), a->transform());
}
