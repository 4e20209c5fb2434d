/*
 * Computes resized and rotated vectors by value. The in-place forms assign that same result back
 * to their argument, so both forms agree.
 */
#include "game/foundation/Tavrin/Extensions.h"

#include <cmath>

namespace Tavrin::Extensions {

engine::Vector2 Resized(engine::Vector2 v, float length) { return v.normalized() * length; }

void Resize(engine::Vector2& v, float length) { v = Resized(v, length); }

engine::Vector2 Rotated(engine::Vector2 v, float degrees) {
    // The factor is pi / 180, degrees to radians. Turning (1, 0) by 90 gives c near 0 and s = 1,
    // so the result is about (0, 1).
    const float r = degrees * 0.017453292f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {c * v.x - s * v.y, c * v.y + s * v.x};
}

void Rotate(engine::Vector2& v, float degrees) { v = Rotated(v, degrees); }

engine::Vector3 Resized(engine::Vector3 v, float length) { return v.normalized() * length; }

void Resize(engine::Vector3& v, float length) { v = Resized(v, length); }

}  // namespace Tavrin::Extensions
