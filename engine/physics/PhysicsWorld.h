#pragma once
#include <memory>

#include <box2d/box2d.h>

namespace engine {

// One Box2D world per scene, gravity (0, -9.81), units in metres.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Pushes moved transforms to bodies, steps Box2D and pulls body poses back to transforms.
    void Step(float dt);
    // Contact and trigger callbacks collected during the step.
    void DeliverContacts();

    b2World& world() { return world_; }

private:
    b2World world_;
};

}  // namespace engine
