/*
 * Finds, after each step, the overlaps of trigger colliders for which Box2D makes no contacts, and
 * turns changes into events. Update builds the present set of pairs, compares it with the set from
 * the call before, and records new pairs as begins and vanished ones as ends. The present set then
 * becomes the previous one.
 */
#include "engine/physics/SensorOverlapTracker.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactRecorder.h"

namespace engine {
namespace {
// Fixtures overlapping one sensor fixture that Box2D leaves alone: neither body dynamic, not both static.
template <class Found>
class UncontactedOverlaps final : public b2QueryCallback {
public:
    UncontactedOverlaps(const b2Fixture& sensor, Found found) : sensor_(sensor), found_(found) {}

    // True is returned throughout, so the query visits all candidates. Pairs with a dynamic body
    // are left to Box2D, or they would be reported twice.
    bool ReportFixture(b2Fixture* other) override {
        const b2Body& a = *sensor_.GetBody();
        const b2Body& b = *other->GetBody();
        if (&a == &b || b.GetType() == b2_dynamicBody) return true;
        if (a.GetType() == b2_staticBody && b.GetType() == b2_staticBody) return true;
        // Matching boxes are not enough, so the shapes themselves are tested.
        if (b2TestOverlap(sensor_.GetShape(), 0, other->GetShape(), 0, a.GetTransform(), b.GetTransform()))
            found_(Collider2D::Of(other));
        return true;
    }

private:
    const b2Fixture& sensor_;
    Found found_;
};
}  // namespace

// Order does not count: two triggers overlapping each other are found from both sides, yet make
// one pair.
bool SensorOverlapTracker::Pair::Joins(const Pair& o) const {
    return (trigger == o.trigger && other == o.other) || (trigger == o.other && other == o.trigger);
}

bool SensorOverlapTracker::Contains(const std::vector<Pair>& pairs, const Pair& p) {
    return std::any_of(pairs.begin(), pairs.end(), [&](const Pair& q) { return q.Joins(p); });
}

void SensorOverlapTracker::Update(const b2World& world, const std::vector<Collider2D*>& triggers,
                                  ContactRecorder& recorder) {
    // Old pairs must be empty too, or removing the last trigger would never end its overlaps.
    if (triggers.empty() && previous_.empty()) return;
    current_.clear();
    for (Collider2D* trigger : triggers) {
        const b2Body& body = *trigger->body_;
        // A disabled body has no boxes in the broad phase to query with. Pairs found only through
        // its trigger drop out of the current set and are reported as ended.
        if (body.GetType() == b2_dynamicBody || !body.IsEnabled()) continue;
        for (const b2Fixture* fixture : trigger->fixtures_) {
            auto add = [&](Collider2D* other) {
                const Pair p{trigger, other};
                // Colliders may have several fixtures, and these still count as one overlap.
                if (!Contains(current_, p)) current_.push_back(p);
            };
            UncontactedOverlaps query(*fixture, add);
            world.QueryAABB(&query, fixture->GetAABB(0));
        }
    }
    for (const Pair& p : current_)
        if (!Contains(previous_, p)) Report(p, true, recorder);
    for (const Pair& p : previous_)
        if (!Contains(current_, p)) Report(p, false, recorder);
    previous_.swap(current_);
}

void SensorOverlapTracker::Report(const Pair& p, bool enter, ContactRecorder& recorder) const {
    ContactEvent e;
    e.a = p.trigger;
    e.b = p.other;
    e.enter = enter;
    e.trigger = true;
    const Collider2D* a = p.trigger.get();
    const Collider2D* b = p.other.get();
    // A collider may be destroyed or without a body by the time its overlap ends; the event is
    // then recorded without body details.
    if (a && b && a->body_ && b->body_) e.DescribeBodies(*a->body_, *b->body_);
    recorder.Record(e);
}

}  // namespace engine
