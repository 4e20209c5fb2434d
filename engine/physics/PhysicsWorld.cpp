#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0.0f, -9.81f)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) { world_.Step(dt, 8, 3); }

void PhysicsWorld::DeliverContacts() {}

}  // namespace engine
