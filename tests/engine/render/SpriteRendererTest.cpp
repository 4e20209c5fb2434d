/*
 * Checks the world bounds of sprites and whether the main camera sees them. Bounds are upright
 * boxes given by a centre and half sizes, worked out from the shape, its size or points, the
 * flips, and the transform with its parents. Visibility then depends on those bounds meeting the
 * camera's view. Nothing here runs a frame, so both must be up to date as soon as a setting
 * changes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

TEST(SpriteRenderer, BoundsFollowShapeRotationAndScale) {
    struct Case {
        SpriteShape shape;
        Vector2 size;
        float rotation;
        Vector3 scale;
        Vector2 extents;
    };
    const float r2 = std::sqrt(0.5f);
    // Half the size is scaled first and then turned. The capsule's (1, 0.5) becomes (2, 0.5) and a
    // quarter turn makes it (0.5, 2). The circle of size (4, 2) takes its diameter from the
    // shorter side. An ellipse with half axes 2 and 1 at 45 degrees reaches √((4 + 1) / 2), about
    // 1.58, where its rectangle would reach 2.12. A negative scale mirrors the sprite but must
    // leave the extents positive.
    const Case cases[] = {
        {SpriteShape::Rectangle, {2, 1}, 0, {1, 1, 1}, {1, 0.5f}},
        {SpriteShape::Rectangle, {2, 1}, 90, {1, 1, 1}, {0.5f, 1}},
        {SpriteShape::RoundedRectangle, {2, 1}, 45, {1, 1, 1}, {1.5f * r2, 1.5f * r2}},
        {SpriteShape::Image, {2, 1}, 0, {3, 2, 1}, {3, 1}},
        // Scale applies along the sprite's own axes, before the rotation.
        {SpriteShape::Capsule, {2, 1}, 90, {2, 1, 1}, {0.5f, 2}},
        {SpriteShape::Rectangle, {2, 1}, 180, {-1, 1, 1}, {1, 0.5f}},
        // A rotated circle keeps its box; a rotated ellipse's box is narrower than its rotated rectangle's.
        {SpriteShape::Circle, {2, 2}, 30, {1, 1, 1}, {1, 1}},
        {SpriteShape::Circle, {4, 2}, 0, {1, 1, 1}, {1, 1}},
        {SpriteShape::Ellipse, {4, 2}, 90, {1, 1, 1}, {1, 2}},
        {SpriteShape::Ellipse, {4, 2}, 45, {1, 1, 1}, {std::sqrt(2.5f), std::sqrt(2.5f)}},
    };
    for (const Case& c : cases) {
        Engine engine;
        GameObject* o = engine.activeScene().CreateObject("sprite");
        o->transform()->SetPositionAndRotation({5, -3, 0}, c.rotation);
        o->transform()->SetLocalScale(c.scale);
        auto* sprite = o->AddComponent<SpriteRenderer>();
        sprite->shape = c.shape;
        sprite->size = c.size;
        const Bounds b = sprite->bounds();
        SCOPED_TRACE(testing::Message()
                     << "shape " << static_cast<int>(c.shape) << " rotation " << c.rotation);
        EXPECT_NEAR(b.center.x, 5, 1e-4f);
        EXPECT_NEAR(b.center.y, -3, 1e-4f);
        EXPECT_NEAR(b.extents.x, c.extents.x, 1e-4f);
        EXPECT_NEAR(b.extents.y, c.extents.y, 1e-4f);
    }
}

TEST(SpriteRenderer, BoundsTakeTheParentsRotationAndScale) {
    Engine engine;
    GameObject* parent = engine.activeScene().CreateObject("parent");
    parent->transform()->SetLocalRotation(90);
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* child = engine.activeScene().CreateObject("child", parent->transform());
    // The parent doubles the offset (1, 0) to (2, 0) and its quarter turn takes that to (0, 2).
    // The child's half size (1, 0.5) likewise becomes (2, 1) and then (1, 2).
    child->transform()->SetLocalPosition({1, 0, 0});
    auto* sprite = child->AddComponent<SpriteRenderer>();
    sprite->size = {2, 1};
    const Bounds b = sprite->bounds();
    EXPECT_NEAR(b.center.x, 0, 1e-4f);
    EXPECT_NEAR(b.center.y, 2, 1e-4f);
    EXPECT_NEAR(b.extents.x, 1, 1e-4f);
    EXPECT_NEAR(b.extents.y, 2, 1e-4f);
}

TEST(SpriteRenderer, PolygonBoundsComeFromItsFlippedPoints) {
    struct Case {
        bool flipX, flipY;
        Vector2 min, max;
    };
    // Flips mirror the points about the object's origin, not about the middle of the shape. With
    // flipX the x range 0 to 2 becomes -2 to 0, which at x 5 is 3 to 5. With flipY the y range 0
    // to 1 becomes -1 to 0, so 4 to 5.
    for (Case c : {Case{false, false, {5, 5}, {7, 6}}, Case{true, false, {3, 5}, {5, 6}},
                   Case{false, true, {5, 4}, {7, 5}}}) {
        Engine engine;
        GameObject* o = engine.activeScene().CreateObject("wedge");
        o->transform()->SetPosition({5, 5, 0});
        auto* sprite = o->AddComponent<SpriteRenderer>();
        sprite->shape = SpriteShape::Polygon;
        sprite->points = {{0, 0}, {2, 0}, {0, 1}};
        sprite->flipX = c.flipX;
        sprite->flipY = c.flipY;
        const Bounds b = sprite->bounds();
        EXPECT_NEAR(b.min().x, c.min.x, 1e-4f) << c.flipX << c.flipY;
        EXPECT_NEAR(b.min().y, c.min.y, 1e-4f) << c.flipX << c.flipY;
        EXPECT_NEAR(b.max().x, c.max.x, 1e-4f) << c.flipX << c.flipY;
        EXPECT_NEAR(b.max().y, c.max.y, 1e-4f) << c.flipX << c.flipY;
    }
}

TEST(SpriteRenderer, VisibleOnlyWhenEnabledAndInsideTheMainCameraView) {
    Engine engine;
    auto* sprite = engine.activeScene().CreateObject("sprite")->AddComponent<SpriteRenderer>();
    EXPECT_FALSE(sprite->isVisible());  // no camera yet
    GameObject* cam = engine.activeScene().CreateObject("camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    EXPECT_TRUE(sprite->isVisible());
    // The view is 5.625 wide: a unit sprite just past its edge is out, one overlapping it is in.
    sprite->transform()->SetPosition({3.4f, 0, 0});
    // The view ends at x 2.8125. The sprite's left edge is at 3.4 - 0.5 = 2.9 here, and at 3.2 -
    // 0.5 = 2.7 after the next move.
    EXPECT_FALSE(sprite->isVisible());
    sprite->transform()->SetPosition({3.2f, 0, 0});
    EXPECT_TRUE(sprite->isVisible());
    // The sprite is still inside the view, so only the disabling can hide it.
    sprite->SetEnabled(false);
    EXPECT_FALSE(sprite->isVisible());
}
