/*
 * Thin static front for game code: gravity calls go through the active scene's Physics(), while
 * the queries use PhysicsIfAny() and take a null world as a scene with nothing to hit.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
PhysicsWorld* ActiveWorld() {
    return Engine::Current().activeScene().PhysicsIfAny();
}
}  // namespace

Vector2 Physics2D::gravity() {
    return Engine::Current().activeScene().Physics().gravity();
}

void Physics2D::SetGravity(Vector2 gravity) {
    Engine::Current().activeScene().Physics().SetGravity(gravity);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    PhysicsWorld* world = ActiveWorld();
    // With no world the answer is the same as for a miss.
    return world ? world->OverlapPoint(point) : nullptr;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    PhysicsWorld* world = ActiveWorld();
    return world ? world->Raycast(origin, direction, distance) : RaycastHit2D{};
}

}  // namespace engine
