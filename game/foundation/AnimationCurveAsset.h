#pragma once
#include <memory>

#include "engine/anim/AnimationCurve.h"

// A data asset wrapping one keyframed curve, so several behaviours can share a designer-drawn curve.
class AnimationCurveAsset {
public:
    AnimationCurveAsset();
    // A run-time asset (never saved) around an existing curve: the curve object is shared, not copied.
    AnimationCurveAsset(std::shared_ptr<engine::AnimationCurve> heldCurve);  // NOLINT: implicit on purpose

    // Returns 0 while no curve is held.
    float Evaluate(float time) const;

    operator std::shared_ptr<engine::AnimationCurve>() const { return curve; }  // NOLINT: implicit

    std::shared_ptr<engine::AnimationCurve> curve;
};
