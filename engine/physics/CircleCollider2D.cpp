/*
 * Supplies one circle shape in whichever frame it is given, and rebuilds it when the radius
 * changes.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

void CircleCollider2D::AppendShapes(const ShapeFrame& frame, std::vector<ColliderShape>& out) const {
    const float r = frame.ApplyLength(radius_);
    // Written as a negated test so that a NaN radius is refused along with zero and negative ones.
    if (!(r > 0)) return;
    b2CircleShape circle;
    circle.m_p = frame.Apply(offset());
    circle.m_radius = r;
    out.push_back(circle);
}

}  // namespace engine
