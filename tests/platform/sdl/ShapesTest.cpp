/*
 * Checks the outline builders and polygon cutters of Shapes by their geometry, not by exact
 * vertices. The sign of SignedArea gives the winding and its size gives the extent, so most
 * expectations are areas worked out by hand. Where a result has to lie within its source outline,
 * each of its points goes through InsideConvex.
 */
#include <gtest/gtest.h>

#include "platform/sdl/Shapes.h"

using engine::Vector2;

namespace platform {
namespace {
bool InsideConvex(Vector2 p, const Path& convex) {
    const float orientation = Shapes::SignedArea(convex) > 0 ? 1.f : -1.f;
    for (size_t i = 0; i < convex.size(); ++i) {
        const Vector2 a = convex[i], b = convex[(i + 1) % convex.size()];
        const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // Multiplying by the orientation makes the inner side positive for either winding. The
        // small tolerance lets points on an edge count as inside despite rounding.
        if (side * orientation < -1e-5f) return false;
    }
    return true;
}
}  // namespace

TEST(Shapes, GeneratedOutlinesRunCounterClockwiseAndAreConvex) {
    const Path shapes[] = {Shapes::Rectangle({1, 2}, {0.5f, 0.25f}),
                           Shapes::RoundedRectangle({}, {1, 0.3f}, 0.2f), Shapes::Ellipse({0, 1}, {2, 0.5f}),
                           Shapes::Circle({}, 1), Shapes::Capsule({-1, 0}, {1, 0.5f}, 0.3f)};
    for (const Path& p : shapes) {
        EXPECT_GT(Shapes::SignedArea(p), 0);
        EXPECT_TRUE(Shapes::IsConvex(p));
    }
    EXPECT_FALSE(Shapes::IsConvex(Shapes::Star({}, 1, 0.4f)));
    // The second argument holds half extents: 0.5 and 0.25 make a 1 × 0.5 box.
    EXPECT_NEAR(Shapes::SignedArea(Shapes::Rectangle({1, 2}, {0.5f, 0.25f})), 0.5f, 1e-5f);
    EXPECT_NEAR(Shapes::SignedArea(Shapes::Circle({}, 1, 64)), 3.1416f, 0.01f);
}

TEST(Shapes, InsetPullsEverySideInAndLeavesNothingPastTheMiddle) {
    const Path square = Shapes::Rectangle({}, {1, 1});
    EXPECT_NEAR(Shapes::SignedArea(Shapes::Inset(square, 0.25f)), 1.5f * 1.5f, 1e-4f);
    // An inset of 1.2 exceeds the half extent of 1, so the sides would cross.
    EXPECT_TRUE(Shapes::Inset(square, 1.2f).empty());
    // An octagon keeps its corner count and shrinks inside itself.
    const Path octagon = Shapes::Ellipse({}, {1, 0.5f}, 8);
    const Path inner = Shapes::Inset(octagon, 0.1f);
    EXPECT_EQ(inner.size(), 8u);
    for (Vector2 p : inner) EXPECT_TRUE(InsideConvex(p, octagon));
}

TEST(Shapes, ClippingKeepsOnlyTheOverlap) {
    const Path a = Shapes::Rectangle({0, 0}, {1, 1}), b = Shapes::Rectangle({1, 1}, {1, 1});
    EXPECT_NEAR(Shapes::SignedArea(Shapes::ClipConvex(a, b)), 1, 1e-5f);
    EXPECT_TRUE(Shapes::ClipConvex(a, Shapes::Rectangle({5, 5}, {1, 1})).empty());
    EXPECT_NEAR(Shapes::SignedArea(Shapes::ClipHalfPlane(a, {0, 1}, -0.5f)), 1, 1e-5f);  // y <= -0.5
}

TEST(Shapes, RoundedCornersStayInsideTheOutline) {
    const Path box = Shapes::Rectangle({}, {1, 0.2f});
    const Path soft = Shapes::RoundCorners(box, 0.05f);
    EXPECT_GT(soft.size(), box.size());
    for (Vector2 p : soft) EXPECT_TRUE(InsideConvex(p, box));
    // Rounding four corners at radius 0.05 removes (4 - pi) × 0.0025, about 0.002 of the area of
    // 0.8.
    EXPECT_NEAR(Shapes::SignedArea(soft), Shapes::SignedArea(box), 0.01f);
}

}  // namespace platform
