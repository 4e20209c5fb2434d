#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace platform {

using Path = std::vector<engine::Vector2>;

// Outlines for the vector painter, as closed paths of corners (no repeated first point), counter-clockwise
// with y up.
namespace Shapes {

Path Rectangle(engine::Vector2 centre, engine::Vector2 half);
Path RoundedRectangle(engine::Vector2 centre, engine::Vector2 half, float radius, int cornerSegments = 6);
Path Ellipse(engine::Vector2 centre, engine::Vector2 radii, int segments = 32);
Path Circle(engine::Vector2 centre, float radius, int segments = 24);
// A stadium around the segment a–b.
Path Capsule(engine::Vector2 a, engine::Vector2 b, float radius, int capSegments = 8);
// A five-pointed star.
Path Star(engine::Vector2 centre, float outerRadius, float innerRadius);

// Pulled in by `distance` on every side; the path must be convex. Empty when nothing is left.
Path Inset(const Path& convex, float distance);
// The part of `subject` inside `convexClip` (Sutherland–Hodgman).
Path ClipConvex(const Path& subject, const Path& convexClip);
// The part of `subject` where dot(normal, p) <= limit.
Path ClipHalfPlane(const Path& subject, engine::Vector2 normal, float limit);
// Each corner replaced by a small arc tangent to both edges; the path stays inside the original.
Path RoundCorners(const Path& path, float radius, int segments = 2);

float SignedArea(const Path& path);
bool IsConvex(const Path& path);
// The axis-aligned box around the path.
engine::Bounds Extent(const Path& path);

}  // namespace Shapes
}  // namespace platform
