/*
 * Checks the vector helpers that rotate or resize a vector. Each operation comes in two forms, one
 * returning a new vector (Rotated, Resized) and one changing its argument (Rotate, Resize), and
 * both must agree. Angles are in degrees.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "game/foundation/Tavrin/Extensions.h"

using engine::Vector2;
using engine::Vector3;
using namespace Tavrin::Extensions;

namespace {
// A tolerance is needed because the sine and cosine of angles such as 90 degrees are not exact in
// float.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}
}  // namespace

TEST(Extensions, RotatedTurnsCounterClockwiseForPositiveDegrees) {
    struct Case {
        Vector2 v;
        float degrees;
        Vector2 expected;
    };
    const Case cases[] = {
        {{1, 0}, 90, {0, 1}},
        {{0, 1}, 90, {-1, 0}},
        {{1, 0}, -90, {0, -1}},
        {{2, 3}, 180, {-2, -3}},
        {{1, 0}, 45, {0.70710677f, 0.70710677f}},
        {{3, -4}, 0, {3, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        ExpectNear(Rotated(c.v, c.degrees), c.expected);
        // Works on a copy so that the table's vector stays as given and both forms start from the
        // same input.
        Vector2 inPlace = c.v;
        Rotate(inPlace, c.degrees);
        ExpectNear(inPlace, c.expected);
    }
}

TEST(Extensions, ResizedKeepsTheDirectionAndSetsTheLength) {
    // The length of {3, 4} is 5, so a target of 10 scales by 2 and gives {6, 8}.
    ExpectNear(Resized(Vector2{3, 4}, 10), {6, 8});
    ExpectNear(Resized(Vector2{0, -2}, 0.5f), {0, -0.5f});
    Vector2 v{-5, 0};
    Resize(v, 2);
    ExpectNear(v, {-2, 0});

    const Vector3 r = Resized(Vector3{0, 3, 4}, 10);
    EXPECT_NEAR(r.x, 0, 1e-5f);
    EXPECT_NEAR(r.y, 6, 1e-5f);
    EXPECT_NEAR(r.z, 8, 1e-5f);
    Vector3 w{2, 0, 0};
    Resize(w, 7);
    EXPECT_NEAR(w.x, 7, 1e-5f);
    EXPECT_EQ(w.y, 0);
    EXPECT_EQ(w.z, 0);
}

TEST(Extensions, ResizingAZeroVectorLeavesItZero) {
    // A zero vector has no direction, and scaling by length / 0 would give NaN or infinity. The
    // result must stay exactly zero, even for a zero or negative length.
    for (float length : {0.f, 1.f, 5.f, -3.f}) {
        EXPECT_EQ(Resized(Vector2{}, length), Vector2{});
        EXPECT_EQ(Resized(Vector3{}, length), Vector3{});
        Vector2 v;
        Resize(v, length);
        EXPECT_EQ(v, Vector2{});
        Vector3 w;
        Resize(w, length);
        EXPECT_EQ(w, Vector3{});
    }
}
