#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A simple polygon (either winding, convex or not) in the object's space, moved by the offset. Box2D takes
// convex pieces of up to 8 points, so larger or concave outlines are split into such pieces.
class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

protected:
    void AppendShapes(const ShapeFrame& frame, std::vector<ColliderShape>& out) const override;

private:
    std::vector<Vector2> points_;
    std::vector<std::vector<Vector2>> pieces_;  // convex, split once per change of the points
};

}  // namespace engine
