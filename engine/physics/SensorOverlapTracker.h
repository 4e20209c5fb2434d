#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Collider2D;
class ContactRecorder;

// Box2D makes no contacts between two bodies that are not dynamic, yet a trigger must still notice a
// kinematic body passing through it (and a kinematic trigger a static collider). Those overlaps are tested
// here after each step and recorded as trigger begins and ends.
class SensorOverlapTracker {
public:
    void Update(const b2World& world, const std::vector<Collider2D*>& triggers, ContactRecorder& recorder);

private:
    struct Pair {
        Ref<Collider2D> trigger, other;
        bool Joins(const Pair& o) const;
    };
    static bool Contains(const std::vector<Pair>& pairs, const Pair& p);
    void Report(const Pair& p, bool enter, ContactRecorder& recorder) const;

    std::vector<Pair> previous_, current_;
};

}  // namespace engine
