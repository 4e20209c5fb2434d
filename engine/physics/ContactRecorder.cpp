/*
 * Reduces Box2D's contact callbacks, which come per fixture pair, to one enter and one exit per
 * collider pair. Record counts touching fixtures in pairs_ and queues an event only when the count
 * leaves or reaches zero; TakeEvents hands the queue over and forgets pairs that have parted. The
 * two share pendingExit, an index into the current events_, which must be set anew when an exit
 * moves to a new queue.
 */
#include "engine/physics/ContactRecorder.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"

namespace engine {
namespace {
// FromContact copies as many points as the manifold holds, relying on the array being large
// enough.
static_assert(b2_maxManifoldPoints == std::tuple_size_v<decltype(ContactEvent::points)>);

uint64_t Pack(ObjectId id) {
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}
}  // namespace

void ContactEvent::DescribeBodies(const b2Body& bodyA, const b2Body& bodyB) {
    velocityA = {bodyA.GetLinearVelocity().x, bodyA.GetLinearVelocity().y};
    velocityB = {bodyB.GetLinearVelocity().x, bodyB.GetLinearVelocity().y};
    dynamicA = bodyA.GetType() == b2_dynamicBody;
    dynamicB = bodyB.GetType() == b2_dynamicBody;
}

size_t ContactRecorder::PairHash::operator()(const PairKey& k) const {
    return std::hash<uint64_t>{}(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi) ^ static_cast<size_t>(k.trigger);
}

ContactRecorder::PairKey ContactRecorder::KeyOf(const ContactEvent& e) {
    const uint64_t x = Pack(e.a.id()), y = Pack(e.b.id());
    // Sorting makes (a, b) and (b, a) the same key. Trigger and solid contacts of one pair are
    // counted apart.
    return {std::min(x, y), std::max(x, y), e.trigger};
}

ContactEvent ContactRecorder::FromContact(b2Contact& contact, bool enter) {
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    ContactEvent e;
    e.a = Collider2D::Of(fa);
    e.b = Collider2D::Of(fb);
    e.enter = enter;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.DescribeBodies(*fa->GetBody(), *fb->GetBody());
    // Only a solid begin carries points; exits and triggers keep pointCount 0.
    if (enter && !e.trigger) {
        b2WorldManifold world;
        contact.GetWorldManifold(&world);
        e.pointCount = contact.GetManifold()->pointCount;
        for (int i = 0; i < e.pointCount; ++i)
            e.points[i] = {{world.points[i].x, world.points[i].y},
                           {world.normal.x, world.normal.y},
                           world.separations[i]};
    }
    return e;
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    Record(FromContact(*contact, true));
}
void ContactRecorder::EndContact(b2Contact* contact) {
    Record(FromContact(*contact, false));
}

void ContactRecorder::Record(ContactEvent event) {
    const PairKey key = KeyOf(event);
    if (event.enter) {
        PairState& pair = pairs_[key];
        // With two fixtures touching, the count goes 0, 1, 2 and only the first begin gets past
        // this line.
        if (pair.touching++ > 0) return;
        // An exit still waiting is cancelled and this begin is dropped too, so neither is
        // delivered.
        if (pair.pendingExit >= 0) {
            events_[static_cast<size_t>(pair.pendingExit)].skip = true;
            pair.pendingExit = -1;
            return;
        }
        events_.push_back(event);
        return;
    }
    auto it = pairs_.find(key);
    // An end without a counted begin is ignored. From 2 to 1 the pair still touches; only 1 to 0
    // queues an exit.
    if (it == pairs_.end() || it->second.touching == 0 || --it->second.touching > 0) return;
    it->second.pendingExit = static_cast<int>(events_.size());
    event.held = !stepping_;
    events_.push_back(event);
}

void ContactRecorder::TakeEvents(std::vector<ContactEvent>& out) {
    out.clear();
    out.swap(events_);
    for (ContactEvent& e : out) {
        if (e.enter || e.skip) continue;
        auto it = pairs_.find(KeyOf(e));
        if (it == pairs_.end()) continue;
        // A held exit is copied to the fresh queue and goes out on the next call. Its pair stays
        // in the map, so a begin in the meantime can still cancel it.
        if (e.held) {
            ContactEvent& kept = events_.emplace_back(e);
            kept.held = false;
            it->second.pendingExit = static_cast<int>(events_.size() - 1);
            e.skip = true;
        } else if (it->second.touching == 0) {
            pairs_.erase(it);
        }
    }
}

}  // namespace engine
