/*
 * Turns a saved ease choice into a curve the tween library can play: a stock curve for a named
 * choice, the hand-drawn one for Custom.
 */
#include "game/foundation/Tavrin/TweenCurve.h"

namespace Tavrin {

engine::Ease::CurvePtr TweenCurve::Curve() const {
    switch (easeType) {
        case EaseType::Linear: return engine::Ease::Linear();
        case EaseType::In: return engine::Ease::In();
        case EaseType::InBack: return engine::Ease::InBack();
        case EaseType::InStrong: return engine::Ease::InStrong();
        case EaseType::Out: return engine::Ease::Out();
        case EaseType::OutBack: return engine::Ease::OutBack();
        case EaseType::OutStrong: return engine::Ease::OutStrong();
        case EaseType::InOut: return engine::Ease::InOut();
        case EaseType::InOutBack: return engine::Ease::InOutBack();
        // Saved choices have always played the strong ease-in here; keep them looking the same.
        case EaseType::InOutStrong: return engine::Ease::InStrong();
        case EaseType::Bounce: return engine::Ease::Bounce();
        case EaseType::Spring: return engine::Ease::Spring();
        case EaseType::Wobble: return engine::Ease::Wobble();
        // Null when no curve has been assigned, so a null result does not by itself mean an
        // unknown choice.
        case EaseType::Custom: return customCurve;
    }
    // The switch has no default, so a number outside the enumeration, such as 14, ends up here.
    return nullptr;
}

}  // namespace Tavrin
