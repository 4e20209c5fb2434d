#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace platform {

// A 2D affine map, p' = origin + ex·p.x + ey·p.y: how a shape's local units land on the drawing target.
// Any chain of Transforms and the camera is affine, so three sample points pin it down exactly.
struct Affine {
    engine::Vector2 origin{0, 0};
    engine::Vector2 ex{1, 0};
    engine::Vector2 ey{0, 1};

    engine::Vector2 Apply(engine::Vector2 p) const { return origin + ex * p.x + ey * p.y; }
    engine::Vector2 ApplyVector(engine::Vector2 v) const { return ex * v.x + ey * v.y; }
    // This map followed by `outer`.
    Affine Then(const Affine& outer) const {
        return {outer.Apply(origin), outer.ApplyVector(ex), outer.ApplyVector(ey)};
    }
    float Determinant() const { return ex.x * ey.y - ex.y * ey.x; }
    // The map back; the map must not flatten the plane (a zero determinant).
    Affine Inverse() const {
        const float d = Determinant();
        const engine::Vector2 ix{ey.y / d, -ex.y / d}, iy{-ey.x / d, ex.x / d};
        return {-(ix * origin.x + iy * origin.y), ix, iy};
    }
    // Target length of one local unit, averaged over both axes.
    float UnitLength() const { return std::sqrt(std::fabs(Determinant())); }

    static Affine Translation(engine::Vector2 t) { return {t, {1, 0}, {0, 1}}; }
    static Affine Scale(engine::Vector2 s) { return {{0, 0}, {s.x, 0}, {0, s.y}}; }
    // The map that sends (0,0), (1,0) and (0,1) where `f` sends them.
    template <class F>
    static Affine Sampled(F&& f) {
        const engine::Vector2 o = f(engine::Vector2{0, 0});
        return {o, f(engine::Vector2{1, 0}) - o, f(engine::Vector2{0, 1}) - o};
    }
};

}  // namespace platform
