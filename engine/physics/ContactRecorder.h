#pragma once
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision2D.h"

namespace engine {

// One begin or end of touching between two colliders; a and b in Box2D's order (fixture A, fixture B).
struct ContactEvent {
    Ref<Collider2D> a, b;
    bool enter = true;
    bool trigger = false;
    bool skip = false;  // not delivered: an end undone by a new begin, or held back for a step
    bool held = false;  // an end raised between steps, which waits one more step before delivery
    Vector2 velocityA, velocityB;
    bool dynamicA = false, dynamicB = false;
    std::array<ContactPoint2D, 2> points{};  // normals from a towards b
    int pointCount = 0;

    // Fills the bodies' part from Box2D's.
    void DescribeBodies(const b2Body& bodyA, const b2Body& bodyB);
};

// Collects begins and ends of touching, during the step (Box2D forbids changes inside its callbacks) and
// outside it (fixtures or bodies destroyed or switched), per pair of colliders: a collider made of several
// fixtures begins once and ends once. An end followed by a new begin before delivery (a rebuilt fixture, a
// switched body type) cancels out, so the pair is not told it parted. Box2D may take until the second step
// to find such a pair again, so ends raised between steps are held back for one delivery.
class ContactRecorder final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void Record(ContactEvent event);
    void SetStepping(bool stepping) { stepping_ = stepping; }
    // Hands the events over (out's storage is reused); events raised while they are delivered wait for the
    // next call.
    void TakeEvents(std::vector<ContactEvent>& out);

private:
    struct PairKey {
        uint64_t lo = 0, hi = 0;
        bool trigger = false;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const;
    };
    struct PairState {
        int touching = 0;      // touching fixture pairs
        int pendingExit = -1;  // index of its undelivered end in events_
    };
    static PairKey KeyOf(const ContactEvent& e);
    static ContactEvent FromContact(b2Contact& contact, bool enter);

    std::unordered_map<PairKey, PairState, PairHash> pairs_;
    std::vector<ContactEvent> events_;
    bool stepping_ = false;
};

}  // namespace engine
