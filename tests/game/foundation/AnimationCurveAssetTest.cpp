/*
 * Checks that a curve asset starts with a curve of its own and shares, without copying, when
 * converted to or from a curve pointer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "game/foundation/AnimationCurveAsset.h"

TEST(AnimationCurveAsset, NewAssetHoldsTheLinearCurveFromZeroToOne) {
    AnimationCurveAsset asset;
    EXPECT_FLOAT_EQ(asset.Evaluate(0.f), 0.f);
    EXPECT_FLOAT_EQ(asset.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(asset.Evaluate(1.f), 1.f);
}

TEST(AnimationCurveAsset, NewAssetsDoNotShareTheirCurve) {
    AnimationCurveAsset a, b;
    ASSERT_NE(a.curve, nullptr);
    EXPECT_NE(a.curve, b.curve);
    // Makes the first curve a flat 2; the second must still give 0.5 halfway.
    a.curve->SetKeys({{0, 2}, {1, 2}});
    EXPECT_FLOAT_EQ(b.Evaluate(0.5f), 0.5f);
}

// The conversion hands out the same pointer, so its edits show in the asset.
TEST(AnimationCurveAsset, ConvertsToTheHeldCurveItself) {
    auto asset = std::make_shared<AnimationCurveAsset>();
    std::shared_ptr<engine::AnimationCurve> curve = *asset;
    EXPECT_EQ(curve, asset->curve);
    curve->SetKeys({{0, 3}, {1, 3}});
    EXPECT_FLOAT_EQ(asset->Evaluate(0.25f), 3.f) << "an edit through the converted curve reaches the asset";
}

// The asset adopts the given curve in place of its default line.
TEST(AnimationCurveAsset, ACurveConvertsToANewAssetSharingThatCurve) {
    auto curve = std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Constant(0, 1, 4.f));
    AnimationCurveAsset asset = curve;
    EXPECT_EQ(asset.curve, curve);
    EXPECT_FLOAT_EQ(asset.Evaluate(0.5f), 4.f);
}
