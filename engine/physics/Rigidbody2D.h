#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };

// A Box2D body in the scene's world, following its object's Transform and writing the simulated pose back.
// Colliders on this object, and on children without a nearer body, shape it. Settings made before the body
// exists (in a template builder) are applied when it is created, on the behaviour's creation.
class Rigidbody2D final : public Behaviour, private Transform::Watcher {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);

    // Kilograms, whatever the colliders' densities: those only spread it (centre of mass, inertia).
    // The value holds when colliders come and go and when the body turns dynamic again.
    float mass() const;
    void SetMass(float kilograms);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    Vector2 velocity() const;
    void SetVelocity(Vector2 metresPerSecond);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Linear and angular damping, per second.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Continuous makes the body a Box2D bullet: it cannot tunnel through other moving bodies either.
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

    bool isSleeping() const;
    void WakeUp();
    void Sleep();

    // Force: acts over the next physics step (Δv = F·dt/m). Impulse: changes the velocity at once (Δv = J/m).
    // Only dynamic bodies respond.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    // Newton-metres (Force) or kg·m²/s (Impulse), counter-clockwise.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // A kinematic body travels there during the next step, pushing what it meets, and keeps its own velocity;
    // other bodies are placed there at the next step.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    // The body's pose (the Transform's until the body exists).
    Vector2 position() const;
    float rotation() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void CreateBody();
    // Colliders left on the body move to another host unless the object itself is going away.
    void ReleaseBody(bool rehostColliders);
    // Box2D resets the mass from densities on every fixture or type change; this puts the set mass back.
    void RefreshMass();
    // Game code moved the transform: the body is queued to follow at the next step.
    void TransformChanged() override;
    // Before the step, for queued bodies: the body goes where its Transform now is and takes its pending
    // moves. Colliders whose host changed are added to strays. False while the body is disabled: it stays
    // queued and follows once enabled again.
    bool PushTransform(float dt, std::vector<Collider2D*>& strays);
    // Colliders on other objects below this one may move on their own.
    void SyncLooseColliders(std::vector<Collider2D*>& strays);
    // After the step, for bodies that are not static: the simulated pose goes back to the Transform.
    void PullTransform();
    // Into the world's list of bodies to push next step, once.
    void Queue();
    // In or out of the world's list of bodies whose poses are pulled, by body type.
    void ListAsMoving(bool moving);
    void ApplyMoves(float dt);
    // The world is going away before this behaviour (its object moved to another scene).
    void ForgetWorld();

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    bool awakeBeforeStep_ = false;
    bool queued_ = false;
    bool transformMoved_ = false;  // game code changed the transform since the last push
    bool pulling_ = false;  // its own write of the simulated pose is no move to push
    int looseColliders_ = 0;

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    Vector2 initialVelocity_;
    float initialAngularVelocity_ = 0;

    std::optional<Vector2> movePosition_;
    std::optional<float> moveRotation_;
    std::optional<std::pair<Vector2, float>> velocityAfterMove_;  // linear, and angular in radians/s
};

}  // namespace engine
