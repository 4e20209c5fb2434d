/*
 * Keeps a body's settings and passes them on to a Box2D body, which exists from Awake until
 * ReleaseBody or ForgetWorld. Setters work before that too: values are stored and CreateBody
 * applies them. Poses travel both ways: a changed transform or a requested move queues the body
 * for PushTransform before the step, and PullTransform writes the simulated pose back after it.
 * The pulling_ flag keeps that write from being queued as a new move.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

b2Vec2 ToBox2D(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromBox2D(const b2Vec2& v) {
    return {v.x, v.y};
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Does nothing if OnDestroy has already released the body. Otherwise the colliders are only
    // detached, not given a new host.
    ReleaseBody(false);
}

void Rigidbody2D::Awake() {
    CreateBody();
}
void Rigidbody2D::OnEnable() {
    if (body_) body_->SetEnabled(true);
}
void Rigidbody2D::OnDisable() {
    if (body_) body_->SetEnabled(false);
}
void Rigidbody2D::OnDestroy() {
    // The behaviour may go while its object and colliders live on, so these are attached again
    // elsewhere.
    ReleaseBody(true);
}

// Needs the object to be in a scene. The order matters: world_ and body_ must be set before
// ListAsMoving, RefreshMass and Rehost, which rely on them. Angles are kept in degrees here and in
// radians by Box2D.
void Rigidbody2D::CreateBody() {
    world_ = &gameObject()->scene()->Physics();
    b2BodyDef def;
    def.type = ToBox2D(type_);
    def.position = ToBox2D(transform()->position());
    def.angle = transform()->rotation() * Mathf::Deg2Rad;
    def.linearVelocity = ToBox2D(initialVelocity_);
    def.angularVelocity = initialAngularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.bullet = detection_ == CollisionDetectionMode2D::Continuous;
    def.enabled = false;  // OnEnable turns it on
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->world().CreateBody(&def);
    world_->bodies_.push_back(this);
    ListAsMoving(type_ != RigidbodyType2D::Static);
    transform()->SetWatcher(this);
    RefreshMass();
    // Colliders that woke before this body stand on bodies of their own (or a farther one): bring them here.
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>())
        if (c->body_ && c->FindHost() == this) c->Rehost();
}

void Rigidbody2D::ReleaseBody(bool rehostColliders) {
    if (!body_) return;
    // The list is set aside because it is needed again at the end, after colliders_ has been
    // emptied.
    auto attached = std::move(colliders_);
    colliders_.clear();
    // Must come before DestroyBody, which frees the body's fixtures along with it and would leave
    // the colliders pointing at them.
    for (Collider2D* c : attached) c->Detach();
    transform()->SetWatcher(nullptr);
    std::erase(world_->bodies_, this);
    ListAsMoving(false);
    // A released body left in this list would be pushed through a dangling pointer at the next
    // step.
    if (queued_) std::erase(world_->moved_, this);
    queued_ = false;
    world_->world().DestroyBody(body_);
    body_ = nullptr;
    // Last, when body_ is already null, so that the colliders settle on another host.
    if (rehostColliders)
        for (Collider2D* c : attached) c->Attach();
}

// Called from the world's destructor while it walks its lists, so neither those lists nor the
// Box2D body are touched; the Box2D world frees its bodies itself. With body_ null, a later
// ReleaseBody returns at once.
void Rigidbody2D::ForgetWorld() {
    for (Collider2D* c : colliders_) c->ForgetWorld();
    colliders_.clear();
    transform()->SetWatcher(nullptr);
    queued_ = false;
    looseColliders_ = 0;
    body_ = nullptr;
    world_ = nullptr;
}

// Recomputes mass, centre and inertia from the fixtures, then puts mass_ in and scales the inertia
// to match: fixtures of mass 4 and inertia 2 with a set mass of 10 give inertia 5. Without any
// mass from fixtures the inertia is left as it is.
void Rigidbody2D::RefreshMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    // Scaling the density-based inertia keeps the colliders' shape of the mass distribution.
    if (data.mass > 0) data.I *= mass_ / data.mass;
    data.mass = mass_;
    body_->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    // Stored before the calls below, since RefreshMass acts on type_ and not on Box2D's own type.
    type_ = type;
    if (!body_) return;
    // Must precede SetType, which destroys the body's contacts.
    PhysicsWorld::WakeWithNeighbours(*body_);
    body_->SetType(ToBox2D(type));
    RefreshMass();
    ListAsMoving(type != RigidbodyType2D::Static);
}

float Rigidbody2D::mass() const {
    // Box2D reports no mass for bodies that are not dynamic, so the stored value answers for them.
    return body_ && type_ == RigidbodyType2D::Dynamic ? body_->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float kilograms) {
    mass_ = kilograms;
    RefreshMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

Vector2 Rigidbody2D::velocity() const {
    return body_ ? FromBox2D(body_->GetLinearVelocity()) : initialVelocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (body_)
        body_->SetLinearVelocity(ToBox2D(v));
    else
        initialVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : initialAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_)
        body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
    else
        initialAngularVelocity_ = degreesPerSecond;
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);
    // Box2D recomputes the mass from densities when fixed rotation changes, so the set mass has to
    // be restored.
    RefreshMass();
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

bool Rigidbody2D::isSleeping() const {
    // Without a body the answer is false.
    return body_ && !body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

// Without a body the force is dropped, not kept for later. The true argument wakes a sleeping
// body, which would otherwise ignore it.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyForceToCenter(ToBox2D(force), true);
    else
        body_->ApplyLinearImpulseToCenter(ToBox2D(force), true);
}

// A force off the centre of mass turns the body as well as pushing it.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyForce(ToBox2D(force), ToBox2D(worldPoint), true);
    else
        body_->ApplyLinearImpulse(ToBox2D(force), ToBox2D(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyTorque(torque, true);
    else
        body_->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::MovePosition(Vector2 position) {
    // One target is kept, so of several calls before a step the last one wins.
    movePosition_ = position;
    Queue();
}
void Rigidbody2D::MoveRotation(float degrees) {
    moveRotation_ = degrees;
    Queue();
}

void Rigidbody2D::TransformChanged() {
    // Without this check each pulled pose would come back as a teleport, which wakes the body and
    // its neighbours, and nothing could stay asleep.
    if (pulling_) return;
    transformMoved_ = true;
    Queue();
}

// The flag mirrors membership in moved_, so a body is listed once however often its transform
// changes.
void Rigidbody2D::Queue() {
    if (queued_ || !world_ || !body_) return;
    queued_ = true;
    world_->moved_.push_back(this);
}

// May be repeated freely: a switch from kinematic to dynamic finds the body listed and adds no
// second entry.
void Rigidbody2D::ListAsMoving(bool moving) {
    if (!world_) return;
    auto& list = world_->moving_;
    const auto it = std::find(list.begin(), list.end(), this);
    if (moving && it == list.end()) list.push_back(this);
    if (!moving && it != list.end()) list.erase(it);
}

Vector2 Rigidbody2D::position() const {
    return body_ ? FromBox2D(body_->GetPosition()) : Vector2(transform()->position());
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform()->rotation();
}

bool Rigidbody2D::PushTransform(float dt, std::vector<Collider2D*>& strays) {
    // queued_ stays true here, matching the place the body keeps in the list.
    if (!body_->IsEnabled()) return false;
    queued_ = false;
    if (transformMoved_) {
        transformMoved_ = false;
        const Transform* t = gameObject()->transform();
        PhysicsWorld::Teleport(*body_, t->position(), t->rotation());
        // A collider on this object only changes with it; those further down are synced every step.
        for (Collider2D* c : colliders_)
            if (c->gameObject() == gameObject() && !c->Sync()) strays.push_back(c);
    }
    // After the teleport, because moves are measured from the body's pose: with the transform set
    // to x = 5 and a move to x = 6, the body travels 1 metre from 5.
    if (movePosition_ || moveRotation_) ApplyMoves(dt);
    return true;
}

void Rigidbody2D::SyncLooseColliders(std::vector<Collider2D*>& strays) {
    if (!body_->IsEnabled()) return;
    for (Collider2D* c : colliders_)
        if (c->gameObject() != gameObject() && !c->Sync()) strays.push_back(c);
}

void Rigidbody2D::ApplyMoves(float dt) {
    // A part that was not asked for takes the body's present value, so moving alone does not turn
    // the body.
    const Vector2 target = movePosition_.value_or(position());
    const float targetDegrees = moveRotation_.value_or(rotation());
    movePosition_.reset();
    moveRotation_.reset();
    if (type_ != RigidbodyType2D::Kinematic) {
        PhysicsWorld::Teleport(*body_, target, targetDegrees);
        return;
    }
    // The body's own velocity is set aside for PullTransform to restore, or it would keep racing
    // on after the move. The angular part stays in radians.
    velocityAfterMove_ = {velocity(), body_->GetAngularVelocity()};
    // The speed that covers the way in exactly one step: 0.5 metres with dt 0.02 gives 25 m/s.
    body_->SetLinearVelocity(ToBox2D((target - position()) / dt));
    body_->SetAngularVelocity((targetDegrees - rotation()) * Mathf::Deg2Rad / dt);
}

void Rigidbody2D::PullTransform() {
    // Only a body asleep both before and after the step is skipped; one that fell asleep during it
    // still has a final pose to hand over.
    if (!body_->IsEnabled() || (!awakeBeforeStep_ && !body_->IsAwake())) return;
    if (velocityAfterMove_) {
        body_->SetLinearVelocity(ToBox2D(velocityAfterMove_->first));
        body_->SetAngularVelocity(velocityAfterMove_->second);
        velocityAfterMove_.reset();
    }
    Transform* t = gameObject()->transform();  // inline, unlike Behaviour::transform(): this runs per body
    const b2Vec2& p = body_->GetPosition();
    pulling_ = true;
    // Box2D knows no depth, so the transform keeps its own z.
    t->SetPositionAndRotation({p.x, p.y, t->position().z}, body_->GetAngle() * Mathf::Rad2Deg);
    pulling_ = false;
    // Writing the pose carries child objects along. Noting their versions marks that as synced, or
    // SyncLooseColliders would take it for a move of their own.
    for (Collider2D* c : colliders_)
        if (c->gameObject() != gameObject()) c->syncedVersion_ = c->transform()->version();
}

}  // namespace engine
