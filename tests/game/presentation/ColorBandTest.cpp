/*
 * Checks how a colour band turns a time from 0 to 1 into a colour, and how it draws itself into a
 * small preview texture. A time is first snapped to a step when the band is discrete, then the
 * curves are read there as RGB or HSV. Tests set the band's public fields directly and read the
 * result back through Evaluate, GetColorAt or the preview's pixels. The preview holds what was
 * drawn when it was last built, so a changed field shows there only after a rebuild.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationCurve.h"
#include "game/presentation/ColorBand.h"

using engine::AnimationCurve;
using engine::Color;
using Method = ColorBand::DISCRETE_METHOD;

namespace {
void ExpectColor(const Color& actual, const Color& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}
}  // namespace

TEST(ColorBand, StartsAsAGreyRampInRgbWithSixteenLeftSteps) {
    const ColorBand band;
    EXPECT_EQ(band.name, "New Color Band");
    EXPECT_EQ(band.colorSpace, ColorBand::COLORSPACE::RGB);
    EXPECT_FALSE(band.discrete);
    EXPECT_EQ(band.discreteSteps, 16);
    EXPECT_EQ(band.discreteMethod, Method::LEFT_VALUE);
    EXPECT_FALSE(band.biggerPreview);
    EXPECT_FALSE(band.applyRequired());
    EXPECT_FALSE(band.previewTexture);
    // The default red, green and blue curves return the time itself, which lets later tests read a
    // snapped time straight from the red channel.
    for (float t : {0.f, 0.25f, 0.8f, 1.f}) ExpectColor(band.Evaluate(t), Color(t, t, t, 1));
}

// With 16 steps, 0.99 * 16 = 15.84 lies between steps 15 and 16: left gives 15/16 = 0.9375, right
// 16/16 = 1 and centre 15.5/16 = 0.96875.
TEST(ColorBand, QuantisingSnapsToTheStepItsMethodNames) {
    struct Case {
        int steps;
        Method method;
        float t, expected;
    };
    for (const Case& c : {
             Case{16, Method::LEFT_VALUE, 0.99f, 0.9375f},
             Case{16, Method::RIGHT_VALUE, 0.99f, 1.f},
             Case{16, Method::CENTER_VALUE, 0.99f, 0.96875f},
             Case{4, Method::LEFT_VALUE, 0.5f, 0.5f},  // on a step both ends are the step
             Case{4, Method::CENTER_VALUE, 0.5f, 0.5f},
             Case{4, Method::RIGHT_VALUE, 0.01f, 0.25f},
             Case{4, Method::LEFT_VALUE, 0.f, 0.f},
             Case{0, Method::LEFT_VALUE, 0.37f, 0.37f},  // no steps: no quantising rather than a division by 0
         }) {
        SCOPED_TRACE(testing::Message() << c.steps << " steps, method " << static_cast<int>(c.method) << ", t " << c.t);
        ColorBand band;
        band.discrete = true;
        band.discreteSteps = c.steps;
        band.discreteMethod = c.method;
        EXPECT_FLOAT_EQ(band.Quantise(c.t), c.expected);
        // Evaluate must quantise too, not just the helper; red equals the snapped time because the
        // curves are still the default ramp.
        EXPECT_NEAR(band.Evaluate(c.t).r, c.expected, 1e-5f);
    }
    // A band is smooth by default, so its 16 steps have no effect until discrete is set.
    ColorBand smooth;
    EXPECT_FLOAT_EQ(smooth.Quantise(0.99f), 0.99f);
}

TEST(ColorBand, HsvCurvesAreReadAsHueSaturationAndValue) {
    struct Case {
        float h, s, v;
        Color expected;
    };
    // Hue runs from 0 to 1 round the colour wheel, so 1 is red again like 0. At hue 0.5,
    // saturation 0.5 and value 0.8, the weakest channel is 0.8 * (1 - 0.5) = 0.4.
    for (const Case& c : {Case{0, 1, 1, Color(1, 0, 0)}, Case{1.f / 3, 1, 1, Color(0, 1, 0)},
                          Case{2.f / 3, 1, 1, Color(0, 0, 1)}, Case{1.f / 6, 1, 1, Color(1, 1, 0)},
                          Case{0.5f, 0, 0.6f, Color(0.6f, 0.6f, 0.6f)}, Case{0.5f, 0.5f, 0.8f, Color(0.4f, 0.8f, 0.8f)},
                          Case{1, 1, 1, Color(1, 0, 0)}}) {
        SCOPED_TRACE(testing::Message() << "hsv " << c.h << " " << c.s << " " << c.v);
        ColorBand band;
        band.colorSpace = ColorBand::COLORSPACE::HSV;
        // Constant curves make the sampled time irrelevant, so 0.3 stands for any time in the
        // range.
        band.RCurve = AnimationCurve::Constant(0, 1, c.h);
        band.GCurve = AnimationCurve::Constant(0, 1, c.s);
        band.BCurve = AnimationCurve::Constant(0, 1, c.v);
        ExpectColor(band.Evaluate(0.3f), c.expected);
        // The space asked for wins over the band's own.
        ExpectColor(band.GetColorAt(0.3f, false, ColorBand::COLORSPACE::RGB), Color(c.h, c.s, c.v, 1));
    }
}

TEST(ColorBand, EvaluateIgnoresTheAlphaCurveThatThePreviewShows) {
    ColorBand band;
    band.ACurve = AnimationCurve::Linear(0, 0.2f, 1, 0.6f);
    EXPECT_FLOAT_EQ(band.Evaluate(0.5f).a, 1);
    EXPECT_FLOAT_EQ(band.GetColorAt(0.5f, true, band.colorSpace).a, 0.4f);
    band.OnEnable();
    ASSERT_TRUE(band.previewTexture);
    // Column 64 of 128 samples time 0.5, where alpha is 0.4, or 102 as a byte. One unit of slack
    // allows for rounding in the curve.
    EXPECT_NEAR(band.previewTexture->PixelAt(64, 0).a, std::lround(0.4f * 255), 1);
}

TEST(ColorBand, ThePreviewIsAClampedPointFilteredRowRepeatedDownTheTexture) {
    ColorBand band;
    band.OnEnable();
    ASSERT_TRUE(band.previewTexture);
    const ColorBandTexture& texture = *band.previewTexture;
    EXPECT_EQ(texture.width, 128);
    EXPECT_EQ(texture.height, 8);
    EXPECT_EQ(texture.wrapMode, ColorBandTexture::Wrap::Clamp);
    EXPECT_EQ(texture.filterMode, ColorBandTexture::Filter::Point);
    EXPECT_EQ(texture.uploads, 1);
    EXPECT_EQ(texture.PixelAt(0, 0).r, 0);
    // The last column is at (w - 1) / w, never 1 itself.
    EXPECT_EQ(texture.PixelAt(127, 0).r, std::lround(127.f / 128 * 255));
    for (int y = 1; y < texture.height; ++y)
        for (int x : {0, 40, 127}) EXPECT_EQ(texture.PixelAt(x, y), texture.PixelAt(x, 0));

    band.discrete = true;
    band.discreteSteps = 4;
    band.rebuildPreviewTexture();
    // The count goes from 1 to 2 because the rebuild redraws into the existing texture and uploads
    // it once more.
    EXPECT_EQ(band.previewTexture->uploads, 2);
    // With 4 steps each band is 32 columns wide: column 31 is at 0.242 and snaps to 0, while
    // column 32 is at exactly 0.25 and starts the next step.
    EXPECT_EQ(band.previewTexture->PixelAt(31, 0), band.previewTexture->PixelAt(0, 0));
    EXPECT_EQ(band.previewTexture->PixelAt(32, 0).r, std::lround(0.25f * 255));
}

TEST(ColorBand, TheBiggerSizeIsUsedOnlyWhenTheTextureHasToBeMade) {
    ColorBand band;
    band.biggerPreview = true;
    // No texture exists yet, so this call has to make one and takes the bigger width.
    band.buildPreviewTexture();
    ASSERT_TRUE(band.previewTexture);
    EXPECT_EQ(band.previewTexture->width, 256);
    EXPECT_EQ(band.previewTexture->PixelAt(255, 0).r, std::lround(255.f / 256 * 255));
    band.OnEnable();  // enabling makes a fresh one of the normal size
    EXPECT_EQ(band.previewTexture->width, 128);
}
