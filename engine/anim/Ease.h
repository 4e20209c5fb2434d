#pragma once
#include <memory>

#include "engine/anim/AnimationCurve.h"

namespace engine {

// The stock ease curves of the tween library, over time [0, 1] from value 0 to 1.
// Each is one shared object: the same pointer every call.
namespace Ease {
using CurvePtr = std::shared_ptr<const AnimationCurve>;
CurvePtr Linear();
CurvePtr In();
CurvePtr InBack();
CurvePtr InStrong();
CurvePtr Out();
CurvePtr OutBack();
CurvePtr OutStrong();
CurvePtr InOut();
CurvePtr InOutBack();
CurvePtr InOutStrong();
CurvePtr Bounce();
CurvePtr Spring();
CurvePtr Wobble();
}  // namespace Ease

}  // namespace engine
