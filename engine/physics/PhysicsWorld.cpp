/*
 * Runs one scene's Box2D world and ties it to colliders, bodies and behaviours. Step first brings
 * bodies and colliders in line with their transforms, then simulates while the recorder gathers
 * contacts, and last writes the simulated poses back. DeliverContacts is a separate call that
 * hands the gathered events to behaviours, so their callbacks run outside the Box2D step. The
 * queries read the same world and turn the fixtures they find into colliders.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
// Box2D casts finite segments; no level comes anywhere near this long.
constexpr float kLongestRay = 10000;

// Describes the contact as the receiver sees it, so one event gives two mirrored results. If a
// moves at (3, 0) and b rests, a is told a relative velocity of (-3, 0) and b is told (3, 0). The
// normals are flipped for a, so that on either side they point towards the receiver.
Collision2D CollisionFor(const ContactEvent& e, bool receiverIsA, Collider2D& receiver, Collider2D& other) {
    Collision2D c;
    c.collider = &other;
    c.otherCollider = &receiver;
    c.rigidbody = other.attachedRigidbody();
    c.otherRigidbody = receiver.attachedRigidbody();
    c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other.gameObject();
    c.transform = c.gameObject->transform();
    c.relativeVelocity = receiverIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    c.contactCount = e.pointCount;
    const float towardsReceiver = receiverIsA ? -1.f : 1.f;  // recorded normals run from a to b
    for (int i = 0; i < e.pointCount; ++i)
        c.contacts[i] = {e.points[i].point, e.points[i].normal * towardsReceiver, e.points[i].separation};
    return c;
}

class NearestHit final : public b2RayCastCallback {
public:
    // Box2D reports fixtures in no set order. Each report may overwrite the one before because the
    // returned fraction shortens the ray, so the last one stored is the nearest.
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        fixture = f;
        point = p;
        normal = n;
        this->fraction = fraction;
        return fraction;  // clip the ray: only nearer fixtures are reported from now on
    }
    b2Fixture* fixture = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
};

class ContainingFixture final : public b2QueryCallback {
public:
    explicit ContainingFixture(b2Vec2 p) : point(p) {}
    // The query only compares bounding boxes, so the exact test is made here. True goes on to the
    // next candidate and false ends the query at the first match; where colliders overlap, no
    // particular one is preferred.
    bool ReportFixture(b2Fixture* f) override {
        if (!f->TestPoint(point)) return true;
        found = f;
        return false;
    }
    b2Vec2 point;
    b2Fixture* found = nullptr;
};
}  // namespace

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0.0f, -9.81f)) {
    world_.SetContactListener(&recorder_);
}

PhysicsWorld::~PhysicsWorld() {
    // Only objects moved to another scene are still here: cut them loose rather than leave them pointing in.
    for (Rigidbody2D* rb : bodies_) rb->ForgetWorld();
    for (Collider2D* c : standalone_) c->ForgetWorld();
}

void PhysicsWorld::Step(float dt) {
    // A body that stays queued (it is disabled) keeps its place; PushTransform may queue nothing new.
    std::erase_if(moved_, [&](Rigidbody2D* rb) { return rb->PushTransform(dt, strays_); });
    for (Rigidbody2D* rb : looseHosts_) rb->SyncLooseColliders(strays_);
    // Noted after the push, which may wake bodies, and before the simulation, which may put them
    // to sleep: PullTransform needs it to fetch the last pose of a body that dozes off in this
    // step.
    for (Rigidbody2D* rb : moving_) rb->awakeBeforeStep_ = rb->body_->IsAwake();
    for (Collider2D* c : standalone_)
        if (!c->Sync()) strays_.push_back(c);
    // Rehosting moves colliders between hosts, so it waits until the loops above have finished
    // walking the hosts' lists.
    for (Collider2D* c : strays_) c->Rehost();
    strays_.clear();

    recorder_.SetStepping(true);
    // 8 velocity and 3 position iterations.
    world_.Step(dt, 8, 3);
    // Tested on the poses after the step, and while the recorder is still in its stepping state,
    // so these events are recorded under the same conditions as Box2D's own.
    sensorOverlaps_.Update(world_, triggers_, recorder_);
    recorder_.SetStepping(false);

    for (Rigidbody2D* rb : moving_) rb->PullTransform();
}

void PhysicsWorld::DeliverContacts() {
    // The loop walks a list apart from the recorder, so what callbacks cause to be recorded does
    // not change the list under it.
    recorder_.TakeEvents(delivering_);
    for (const ContactEvent& e : delivering_) Deliver(e);
}

// Tells both sides of one event in turn. For two dynamic bodies at speeds 2 and 5 the squares 4
// and 25 are compared, and the second one hears first.
void PhysicsWorld::Deliver(const ContactEvent& e) {
    if (e.skip) return;
    // Moving side first: dynamic against not dynamic, else the faster; ties keep Box2D's order.
    const bool aFirst =
        e.dynamicA != e.dynamicB ? e.dynamicA : e.velocityA.sqrMagnitude() >= e.velocityB.sqrMagnitude();
    for (const bool receiverIsA : {aFirst, !aFirst}) {
        // Looked up for each side anew: the first side's callbacks may have done anything.
        Collider2D* receiver = (receiverIsA ? e.a : e.b).get();
        Collider2D* other = (receiverIsA ? e.b : e.a).get();
        // Once either collider is gone the rest of the event is dropped, so a callback that
        // destroys one of them also silences the other side.
        if (!receiver || !other) return;
        if (e.trigger) {
            Notify(*receiver, [&](Behaviour& b) {
                if (e.enter)
                    b.DeliverTriggerEnter2D(*other);
                else
                    b.DeliverTriggerExit2D(*other);
            });
        } else {
            const Collision2D collision = CollisionFor(e, receiverIsA, *receiver, *other);
            Notify(*receiver, [&](Behaviour& b) {
                if (e.enter)
                    b.DeliverCollisionEnter2D(collision);
                else
                    b.DeliverCollisionExit2D(collision);
            });
        }
    }
}

// Behaviours added by a callback are not in the list and miss this event; destroyed ones read as
// null and are skipped.
template <class Call>
void PhysicsWorld::Notify(const Collider2D& receiver, Call&& call) {
    // Handles, taken up front: a callback may add behaviours or destroy them.
    recipients_.clear();
    GameObject* own = receiver.gameObject();
    const Rigidbody2D* rb = receiver.attachedRigidbody();
    GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
    // When the body sits on the collider's own object, that object is listed once, or its
    // behaviours would be called twice.
    for (GameObject* o : {own, bodyObject != own ? bodyObject : nullptr})
        if (o)
            for (const auto& b : o->behaviours()) recipients_.emplace_back(b.get());
    for (const Ref<Behaviour>& r : recipients_)
        if (Behaviour* b = r.get()) call(*b);
}

// Box2D renews contacts during the step, so the contact list still names the neighbours at the old
// place: a box resting on a body that is moved away wakes and falls.
void PhysicsWorld::Teleport(b2Body& body, Vector2 position, float degrees) {
    body.SetTransform({position.x, position.y}, degrees * Mathf::Deg2Rad);
    WakeWithNeighbours(body);
}

void PhysicsWorld::WakeWithNeighbours(b2Body& body) {
    body.SetAwake(true);
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
}

Vector2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    world_.SetGravity({gravity.x, gravity.y});
    // Sleeping bodies would float on under the old gravity.
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point) const {
    const b2Vec2 p(point.x, point.y);
    ContainingFixture query(p);
    // A box of no size at the point picks the candidates.
    world_.QueryAABB(&query, {p, p});
    return query.found ? Collider2D::Of(query.found) : nullptr;
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance) const {
    RaycastHit2D hit;
    const Vector2 dir = direction.normalized();
    // The default distance is infinite, and infinity times a zero component of the direction would
    // make the end point NaN.
    distance = std::min(distance, kLongestRay);
    // Box2D needs a ray of some length. The negated comparison also turns away a NaN distance.
    if (dir == Vector2::zero() || !(distance > 0)) return hit;
    const Vector2 end = origin + dir * distance;
    NearestHit nearest;
    world_.RayCast(&nearest, {origin.x, origin.y}, {end.x, end.y});
    if (!nearest.fixture) return hit;
    hit.collider = Collider2D::Of(nearest.fixture);
    hit.point = {nearest.point.x, nearest.point.y};
    hit.normal = {nearest.normal.x, nearest.normal.y};
    // The direction has length 1, so the fraction scales straight to metres: 0.25 of a ray of 20
    // is 5.
    hit.distance = nearest.fraction * distance;
    return hit;
}

}  // namespace engine
