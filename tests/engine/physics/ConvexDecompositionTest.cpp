/*
 * Checks that outlines are cut into pieces fit for Box2D: convex, counter-clockwise and with at
 * most 8 corners. Helpers build test outlines and measure the results, so the tests judge the
 * properties of the pieces and do not prescribe where the cuts go. Outlines without area must give
 * no pieces at all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ConvexDecomposition.h"

using namespace engine;

namespace {
// Shoelace formula: positive for counter-clockwise outlines, negative for clockwise ones. A
// counter-clockwise unit square sums to 2 and gives 1.
float SignedArea(const std::vector<Vector2>& p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return twice / 2;
}

bool IsConvexCounterClockwise(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        const Vector2 u = b - a, v = c - b;
        // A negative cross product is a right turn. The small tolerance lets through points along
        // a straight edge and rounding errors.
        if (u.x * v.y - u.y * v.x < -1e-5f) return false;
    }
    // Points all on one line pass every turn test with 0, so the area has to rule them out.
    return SignedArea(p) > 0;
}

std::vector<Vector2> RegularPolygon(int sides, float radius) {
    std::vector<Vector2> p;
    for (int i = 0; i < sides; ++i) {
        const float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
        p.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return p;
}

// Corners alternate between the two radii, so every second one points inwards.
std::vector<Vector2> Star(int points, float outer, float inner) {
    std::vector<Vector2> p;
    for (int i = 0; i < 2 * points; ++i) {
        const float a = Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}
}  // namespace

TEST(ConvexDecomposition, PiecesAreConvexSmallAndCoverTheOutline) {
    struct Case {
        const char* label;
        std::vector<Vector2> outline;
        size_t maxPieces;  // 1 where the outline is already fit for Box2D
    };
    // The limits leave some room: a 20-gon needs at least 3 pieces of 8 corners, and the star can
    // be cut into five tips and a pentagon.
    const std::vector<Case> cases{
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"square, clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
        {"U",
         {{-1.5f, 0}, {1.5f, 0}, {1.5f, 2}, {0.5f, 2}, {0.5f, 1}, {-0.5f, 1}, {-0.5f, 2}, {-1.5f, 2}},
         3},
        {"20-gon", RegularPolygon(20, 1), 4},
        {"five-pointed star", Star(5, 2, 0.8f), 6},
        {"square with a point midway along an edge", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto pieces = ConvexDecomposition::Split(c.outline, 8);
        ASSERT_FALSE(pieces.empty());
        EXPECT_LE(pieces.size(), c.maxPieces);
        float area = 0;
        for (const auto& piece : pieces) {
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(IsConvexCounterClockwise(piece));
            area += SignedArea(piece);
        }
        // Equal area shows that nothing is lost or covered twice; fabs is for the clockwise
        // outline.
        EXPECT_NEAR(area, std::fabs(SignedArea(c.outline)), 1e-4f);
    }
}

// No points, two points, three on a line, and a line traced there and back, whose area is also 0.
TEST(ConvexDecomposition, DegenerateOutlinesGiveNoPieces) {
    for (const std::vector<Vector2>& outline : std::vector<std::vector<Vector2>>{
             {}, {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 1}, {1, 1}, {0, 0}}})
        EXPECT_TRUE(ConvexDecomposition::Split(outline, 8).empty()) << outline.size() << " points";
}
