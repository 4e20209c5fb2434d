#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ConvexDecomposition {

// Splits a simple polygon (either winding) into convex pieces of at most maxVertices points each,
// counter-clockwise: ear clipping, then neighbouring pieces merged while the union stays convex and small
// enough. Repeated and collinear points are dropped; fewer than three points give no pieces.
std::vector<std::vector<Vector2>> Split(std::span<const Vector2> polygon, size_t maxVertices);

}  // namespace engine::ConvexDecomposition
