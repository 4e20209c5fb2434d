#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/storage/DesignerObject.h"

namespace engine {

// What a curve's keys may hold.
struct CurveRanges {
    ValueRange<float> time;
    ValueRange<float> value;
    ValueRange<float> tangent;
};

// More keys than any designer draws by hand.
constexpr size_t kMaxDesignerCurveKeys = 64;

// Reads a designer curve over `curve`:
//   {"wrap": "pingPong", "keys": [[time, value], [time, value, inTangent, outTangent], ...]}
// wrap is "clamp" (when left out), "loop" or "pingPong"; keys of two numbers get tangents through their
// neighbours. Every key's time must be new, and every number in its range; anything wrong refuses the
// whole curve with one error line, keeping `curve`. A missing curve keeps it silently.
bool ReadDesignerCurve(const DesignerObject& object, AnimationCurve& curve, const CurveRanges& ranges);

}  // namespace engine
