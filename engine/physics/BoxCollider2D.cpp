/*
 * Turns a size and an edge radius into one four-cornered polygon; each setter stores its value and
 * rebuilds at once.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <array>

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    Rebuild();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
    edgeRadius_ = std::max(radius, 0.f);
    Rebuild();
}

void BoxCollider2D::AppendShapes(const ShapeFrame& frame, std::vector<ColliderShape>& out) const {
    const Vector2 half = size_ * 0.5f;
    const Vector2 c = offset();
    // Counter-clockwise from the lower left: size (2, 1) without offset gives (-1, -0.5), (1,
    // -0.5), (1, 0.5), (-1, 0.5) before frame is applied.
    const std::array<b2Vec2, 4> corners{
        frame.Apply(c + Vector2{-half.x, -half.y}), frame.Apply(c + Vector2{half.x, -half.y}),
        frame.Apply(c + Vector2{half.x, half.y}), frame.Apply(c + Vector2{-half.x, half.y})};
    AppendPolygon(corners, frame.ApplyLength(edgeRadius_), out);
}

}  // namespace engine
