/*
 * Holds a shared curve, by default a straight line from (0, 0) to (1, 1), and forwards evaluation
 * to it.
 */
#include "game/foundation/AnimationCurveAsset.h"

#include <utility>

AnimationCurveAsset::AnimationCurveAsset()
    : curve(std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Linear(0, 0, 1, 1))) {}

AnimationCurveAsset::AnimationCurveAsset(std::shared_ptr<engine::AnimationCurve> heldCurve)
    : curve(std::move(heldCurve)) {}

float AnimationCurveAsset::Evaluate(float time) const {
    return curve ? curve->Evaluate(time) : 0.f;
}
