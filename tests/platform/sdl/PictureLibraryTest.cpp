// Pictures read from their files and rasterised for the size they are drawn at.
#include "platform/sdl/PictureLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/ArtCatalog.h"
#include "content/ContentPaths.h"
#include "engine/core/Log.h"
#include "platform/sdl/OffscreenTarget.h"

using platform::Picture;
using platform::PictureLibrary;

namespace {
// The raster's size in pixels: its share of the atlas page, or its own texture.
SDL_Point RasterOf(const Picture& p) {
    // An atlas page holds several pictures, so the texture's size is scaled by the share of it
    // that uv covers. Rounding matters because the float product can land just under the whole
    // number.
    int w = 0, h = 0;
    SDL_QueryTexture(p.texture, nullptr, nullptr, &w, &h);
    return {static_cast<int>(std::lround(p.uv.w * static_cast<float>(w))),
            static_cast<int>(std::lround(p.uv.h * static_cast<float>(h)))};
}
}  // namespace

TEST(PictureLibrary, EveryPictureOfTheGameRasterisesFromItsSvgAtTheSizeAskedFor) {
    platform::OffscreenTarget target(64, 64);
    ASSERT_NE(target.renderer(), nullptr);
    const engine::PictureCatalog catalog = LoadArtCatalog(ContentArtDir());
    ASSERT_FALSE(catalog.empty());
    // Capturing starts before the library is built, so complaints from its constructor count as
    // well.
    engine::LogCapture log;
    PictureLibrary pictures(target.renderer(), ContentArtDir(), catalog);
    // Three unlike proportions: width and height are rounded separately, so a picture fills the
    // box asked for whatever its own shape.
    const SDL_Point sizes[] = {{40, 12}, {150, 37}, {700, 900}};
    for (const auto& [name, source] : catalog) {
        SCOPED_TRACE(name);
        EXPECT_EQ(source.file.extension(), ".svg");
        for (const SDL_Point size : sizes) {
            const Picture& picture =
                pictures.Get(name, static_cast<float>(size.x), static_cast<float>(size.y));
            ASSERT_NE(picture.texture, nullptr);
            const SDL_Point raster = RasterOf(picture);
            // Detail multiplies the size before it is rounded up: 150 pixels at a detail of 2
            // would give RasterSize(300).
            EXPECT_EQ(raster.x, PictureLibrary::RasterSize(static_cast<float>(size.x) * source.detail));
            EXPECT_EQ(raster.y, PictureLibrary::RasterSize(static_cast<float>(size.y) * source.detail));
        }
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST(PictureLibrary, RasterSizesCoverWhatIsDrawnInFewSteps) {
    int previous = 0, steps = 0;
    for (int pixels = 1; pixels <= 3000; ++pixels) {
        const int size = PictureLibrary::RasterSize(static_cast<float>(pixels));
        EXPECT_GE(size, pixels);
        // At most one pixel or about nine percent too large, whichever is more: 5 pixels may give
        // 6, and 50 may give 55.
        EXPECT_LE(size, std::max(pixels + 1, static_cast<int>(std::ceil(static_cast<float>(pixels) * 1.09f))));
        // A larger request must never get a smaller raster.
        EXPECT_GE(size, previous);
        if (size != previous) ++steps;
        previous = size;
    }
    // Growing smoothly from 16 to 3000 pixels takes a few dozen rasters, not thousands.
    EXPECT_LT(steps, 16 + 80);
}

TEST(PictureLibrary, TheSamePictureAtTheSameSizeIsRasterisedOnceAndAgainAfterClear) {
    platform::OffscreenTarget target(64, 64);
    PictureLibrary pictures(target.renderer(), ContentArtDir(), LoadArtCatalog(ContentArtDir()));
    const Picture& first = pictures.Get("Tomato", 120, 22);
    // Slightly smaller sizes round up to the same raster, so the very same entry comes back,
    // compared by address below.
    const Picture& again = pictures.Get("Tomato", 119.5f, 21.8f);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(pictures.rasterCount(), 1u);
    pictures.Get("Tomato", 240, 44);
    EXPECT_EQ(pictures.rasterCount(), 2u);
    // The references taken above are not used after this. The next Get has to rasterise afresh,
    // and the count starts again at one.
    pictures.Clear();
    EXPECT_EQ(pictures.rasterCount(), 0u);
    EXPECT_NE(pictures.Get("Tomato", 120, 22).texture, nullptr);
    EXPECT_EQ(pictures.rasterCount(), 1u);
}
