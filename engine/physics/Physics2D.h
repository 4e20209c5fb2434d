#pragma once
#include <limits>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

// Queries over the active scene's physics world, for game code.
class Physics2D {
public:
    // The active scene's gravity; a scene loaded later starts from the default (0, -9.81) again.
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);

    // A collider containing the point, or null.
    static Collider2D* OverlapPoint(Vector2 point);
    // The nearest collider along the ray, triggers included.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity());
};

}  // namespace engine
