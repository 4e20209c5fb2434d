/*
 * Computes a sprite's world box from its shape and Transform, and tests that box against the main
 * camera's view box. Both are axis-aligned, so a rotated sprite near a corner can count as visible
 * without showing.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
    const Transform* t = transform();
    const Vector2 centre = t->position();
    if (shape == SpriteShape::Polygon) {
        // Without points the infinities below would survive into the box.
        if (points.empty()) return {centre, {}};
        Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
        for (Vector2 p : points) {
            // Only a polygon needs the flips; the other shapes' boxes are symmetric about the
            // centre.
            const Vector2 w = t->TransformPoint({flipX ? -p.x : p.x, flipY ? -p.y : p.y});
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
        }
        return Bounds::FromMinMax(lo, hi);
    }
    const bool round = shape == SpriteShape::Circle || shape == SpriteShape::Ellipse;
    Vector2 half = size / 2;
    if (shape == SpriteShape::Circle) half.x = half.y = std::min(half.x, half.y);
    // The world images of the two half axes; a box spans the sum of their reaches, an ellipse the root
    // of the sum of squares.
    const Vector2 u = t->TransformVector({half.x, 0}), v = t->TransformVector({0, half.y});
    // With both half axes 1 and a 45 degree turn, a circle keeps extents of 1 while a square grows
    // to about 1.41.
    if (round) return {centre, {std::hypot(u.x, v.x), std::hypot(u.y, v.y)}};
    return {centre, {std::fabs(u.x) + std::fabs(v.x), std::fabs(u.y) + std::fabs(v.y)}};
}

bool SpriteRenderer::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    const Camera* cam = Camera::main();
    if (!cam) return false;
    const Bounds view = cam->worldViewBounds(), mine = bounds();
    return std::fabs(view.center.x - mine.center.x) <= view.extents.x + mine.extents.x &&
           std::fabs(view.center.y - mine.center.y) <= view.extents.y + mine.extents.y;
}

}  // namespace engine
