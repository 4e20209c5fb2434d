#pragma once
#include <box2d/box2d.h>

#include <span>
#include <variant>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

using ColliderShape = std::variant<b2CircleShape, b2PolygonShape>;

// Where a collider's shapes go: the collider object's position and rotation in its body's frame (or in the
// world) and its lossy scale.
struct ShapeFrame {
    Vector2 position;
    float rotation = 0;  // degrees
    Vector2 scale{1, 1};
    bool operator==(const ShapeFrame&) const = default;

    // A point of the collider's own space, in this frame.
    b2Vec2 Apply(Vector2 local) const;
    // A length of the collider's own space (radii), scaled by the larger axis.
    float ApplyLength(float length) const;
};

// The shape part of a physics object. It attaches to the Rigidbody2D on its object or nearest ancestor; with
// none it gets a static body of its own. Shapes are rebuilt when a setting, the scale or the pose relative to
// the body changes. Triggers are Box2D sensors.
class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    float density() const { return density_; }
    void SetDensity(float density);

    // World axis-aligned bounds of the shapes at the Transform's current pose.
    Bounds bounds() const;
    // The body this collider is part of; null when it is not attached or stands on a static body of its own.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }

    // The collider a fixture belongs to.
    static Collider2D* Of(b2Fixture* fixture);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Appends this collider's shapes, placed by frame (offset included).
    virtual void AppendShapes(const ShapeFrame& frame, std::vector<ColliderShape>& out) const = 0;
    // Appends a convex polygon of 3 to 8 points, unless it is too small for Box2D to take.
    static void AppendPolygon(std::span<const b2Vec2> points, float edgeRadius,
                              std::vector<ColliderShape>& out);
    // Builds the shapes again after a setting changed.
    void Rebuild();

private:
    friend class Rigidbody2D;
    friend class PhysicsWorld;
    friend class SensorOverlapTracker;

    Rigidbody2D* FindHost() const;
    void Attach();
    void Detach();
    void Rehost();
    void CreateFixtures();
    void DestroyFixtures();
    ShapeFrame FrameInBody() const;
    // Before a step: follows Transform changes. False when the collider now belongs to another host.
    bool Sync();
    void ForgetWorld();

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;  // the rigidbody's, or a static one of its own when rigidbody_ is null
    Rigidbody2D* rigidbody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    uint64_t fixturesMade_ = 0;  // counts every change of fixtures_, for the bounds memo
    // The last bounds of the built shapes, and the host pose (its Transform's version) and fixtures they
    // were placed from: game code asks for them every frame, mostly of bodies that have not moved.
    struct BoundsMemo {
        const Transform* host = nullptr;
        uint64_t hostVersion = 0;
        uint64_t fixturesMade = 0;
        Bounds bounds;
    };
    mutable BoundsMemo boundsMemo_;
    ShapeFrame frame_;
    uint64_t syncedVersion_ = 0;

    bool isTrigger_ = false;
    Vector2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;
};

}  // namespace engine
