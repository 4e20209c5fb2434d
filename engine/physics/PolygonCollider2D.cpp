/*
 * Splits the outline into convex pieces once per change of points, and places those pieces in the
 * given frame when shapes are wanted.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ConvexDecomposition.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    pieces_ = ConvexDecomposition::Split(points_, b2_maxPolygonVertices);
    Rebuild();
}

void PolygonCollider2D::AppendShapes(const ShapeFrame& frame, std::vector<ColliderShape>& out) const {
    std::vector<b2Vec2> placed;
    for (const auto& piece : pieces_) {
        placed.clear();
        // The offset is added before the frame applies, so it lies in the object's space.
        for (Vector2 p : piece) placed.push_back(frame.Apply(offset() + p));
        AppendPolygon(placed, 0, out);
    }
}

}  // namespace engine
