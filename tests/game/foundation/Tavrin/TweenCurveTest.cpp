/*
 * Checks how a TweenCurve turns its easeType into a curve. The stock types give the curve objects
 * from engine::Ease, Custom gives customCurve, and a value outside the enum gives null. Curve()
 * and the implicit conversion to a curve pointer must agree. Comparisons are between pointers, so
 * they pass just when the very same object comes back, not a curve of equal shape.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Ease.h"
#include "game/foundation/Tavrin/TweenCurve.h"

using Tavrin::TweenCurve;
using EaseType = Tavrin::TweenCurve::EaseType;

TEST(TweenCurve, DefaultsToTheStockLinearCurve) {
    TweenCurve tween;
    EXPECT_EQ(tween.easeType, EaseType::Linear);
    EXPECT_EQ(tween.customCurve, nullptr);
    EXPECT_EQ(tween.Curve(), engine::Ease::Linear());
}

TEST(TweenCurve, EachEaseTypeGivesItsStockCurveObject) {
    struct Case {
        EaseType type;
        // The number behind each name is pinned, because reordering the enumerators would change
        // which curve a stored number selects.
        int value;
        engine::Ease::CurvePtr (*stock)();
    };
    const Case cases[] = {
        {EaseType::Linear, 0, engine::Ease::Linear},
        {EaseType::In, 1, engine::Ease::In},
        {EaseType::InBack, 2, engine::Ease::InBack},
        {EaseType::InStrong, 3, engine::Ease::InStrong},
        {EaseType::Out, 4, engine::Ease::Out},
        {EaseType::OutBack, 5, engine::Ease::OutBack},
        {EaseType::OutStrong, 6, engine::Ease::OutStrong},
        {EaseType::InOut, 7, engine::Ease::InOut},
        {EaseType::InOutBack, 8, engine::Ease::InOutBack},
        {EaseType::InOutStrong, 9, engine::Ease::InStrong},
        {EaseType::Bounce, 10, engine::Ease::Bounce},
        {EaseType::Spring, 11, engine::Ease::Spring},
        {EaseType::Wobble, 12, engine::Ease::Wobble},
    };
    for (const Case& c : cases) {
        TweenCurve tween;
        tween.easeType = c.type;
        EXPECT_EQ(static_cast<int>(c.type), c.value);
        // Without this check, two null pointers would compare equal and the next expectation would
        // prove nothing.
        ASSERT_NE(c.stock(), nullptr);
        EXPECT_EQ(tween.Curve(), c.stock()) << "ease type " << c.value;
        // Uses the implicit conversion, which has to pick the same object as Curve().
        const engine::Ease::CurvePtr converted = tween;
        EXPECT_EQ(converted, c.stock()) << "ease type " << c.value;
    }
}

TEST(TweenCurve, InOutStrongIsTheStrongEaseInNotTheStrongInOut) {
    TweenCurve tween;
    tween.easeType = EaseType::InOutStrong;
    EXPECT_EQ(tween.Curve(), engine::Ease::InStrong());
    // Confirms that the two stock curves are distinct objects, so the match with InStrong is not a
    // coincidence.
    EXPECT_NE(tween.Curve(), engine::Ease::InOutStrong());
}

TEST(TweenCurve, CustomGivesTheDrawnCurveOrNoneWhenNoneWasDrawn) {
    TweenCurve tween;
    tween.easeType = EaseType::Custom;
    EXPECT_EQ(static_cast<int>(EaseType::Custom), 13);
    // Custom without a curve gives null instead of falling back to linear, so callers have to
    // handle null.
    EXPECT_EQ(tween.Curve(), nullptr);

    tween.customCurve = std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Linear(0, 1, 1, 0));
    EXPECT_EQ(tween.Curve(), tween.customCurve);
}

TEST(TweenCurve, ValuesOutsideTheMenuGiveNoCurve) {
    // The values lie below the first entry, just past Custom (13), and far beyond it.
    for (int value : {-1, 14, 1000}) {
        TweenCurve tween;
        tween.easeType = static_cast<EaseType>(value);
        // A custom curve is set so that a fallback to it would be noticed; only Custom may use it.
        tween.customCurve = std::make_shared<engine::AnimationCurve>();
        EXPECT_EQ(tween.Curve(), nullptr) << value;
    }
}
