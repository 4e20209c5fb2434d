#pragma once
#include <array>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;  // points from the other collider towards the one receiving the callback
    float separation = 0;
};

// What OnCollisionEnter2D / OnCollisionExit2D receive, seen from the receiving object: `collider`,
// `rigidbody`, `gameObject` and `transform` are the other side's, `otherCollider` and `otherRigidbody` ours.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null when the other collider has no body of its own
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;  // the other body's object (its collider's when it has no body)
    Transform* transform = nullptr;
    std::array<ContactPoint2D, 2> contacts{};  // Box2D's manifolds hold at most two points
    int contactCount = 0;                      // zero on exit
    Vector2 relativeVelocity;                  // the other body's velocity minus ours, when the contact began
};

}  // namespace engine
