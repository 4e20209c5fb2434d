#pragma once
#include <cstdint>
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"

namespace Tavrin {

// A designer's choice of ease curve: one of the tween library's stock curves, or one drawn by hand.
class TweenCurve {
public:
    enum class EaseType : int32_t {
        Linear = 0,
        In = 1,
        InBack = 2,
        InStrong = 3,
        Out = 4,
        OutBack = 5,
        OutStrong = 6,
        InOut = 7,
        InOutBack = 8,
        InOutStrong = 9,
        Bounce = 10,
        Spring = 11,
        Wobble = 12,
        Custom = 13,
    };

    EaseType easeType = EaseType::Linear;
    std::shared_ptr<engine::AnimationCurve> customCurve;

    // The stock curve itself (shared, not a copy), customCurve for Custom, null for any other value.
    engine::Ease::CurvePtr Curve() const;

    operator engine::Ease::CurvePtr() const { return Curve(); }  // NOLINT: a choice reads as its curve
};

}  // namespace Tavrin
