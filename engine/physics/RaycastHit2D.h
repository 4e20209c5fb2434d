#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

// The nearest collider a ray met; reads as false when it met none.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
