#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/SensorOverlapTracker.h"

namespace engine {

class Behaviour;
class Collider2D;
class Rigidbody2D;

// One Box2D world per scene, gravity (0, -9.81), units in metres.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Pushes moved transforms to bodies, steps Box2D and pulls the poses of bodies that are not static back
    // to their transforms. Only bodies whose transforms changed are pushed.
    void Step(float dt);
    // Contact and trigger callbacks collected since the last delivery, the moving body's side first.
    void DeliverContacts();

    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);

    // A collider containing the point, or null.
    Collider2D* OverlapPoint(Vector2 point) const;
    // The nearest collider along the ray (triggers included). A ray starting inside a collider does not hit
    // that one.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance) const;

    b2World& world() { return world_; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;

    // Places a body and wakes it with whatever touches it, which would otherwise sleep on through the move.
    static void Teleport(b2Body& body, Vector2 position, float degrees);
    // Box2D only updates contacts of awake bodies: before contacts are dropped and made again (a type switch,
    // rebuilt fixtures), both sides must be awake or the pair would read as parted.
    static void WakeWithNeighbours(b2Body& body);
    void Deliver(const ContactEvent& e);
    // Calls call(behaviour) on every behaviour of the collider's object and of its body's object.
    template <class Call>
    void Notify(const Collider2D& receiver, Call&& call);

    ContactRecorder recorder_;  // declared before the world, which keeps a pointer to it
    b2World world_;
    SensorOverlapTracker sensorOverlaps_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Rigidbody2D*> moving_;      // not static: their simulated poses are pulled after each step
    std::vector<Rigidbody2D*> moved_;       // transforms changed or moves pending since the last push
    std::vector<Rigidbody2D*> looseHosts_;  // bodies with colliders on objects below their own
    std::vector<Collider2D*> standalone_;  // colliders on static bodies of their own
    std::vector<Collider2D*> triggers_;    // attached trigger colliders
    std::vector<Collider2D*> strays_;      // colliders whose host changed, rehosted after the push
    std::vector<ContactEvent> delivering_;
    std::vector<Ref<Behaviour>> recipients_;
};

}  // namespace engine
