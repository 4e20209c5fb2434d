// What the painter puts on the target, read back from an offscreen surface.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/VectorPainter.h"

using engine::Color;
using engine::Vector2;

namespace {
// Here y counts down from the top row, as the surface stores it. Each pixel is read as four bytes,
// and the caller keeps x and y inside the surface.
Color PixelAt(const SDL_Surface* s, int x, int y) {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b, &a);
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}
}  // namespace

TEST(VectorPainter, AGlowFadesAsThePointLightsFallOffWhicheverWayItIsDrawn) {
    const Color colour(0.8f, 0.6f, 0.4f, 1);
    const float radius = 200;
    for (const auto by : {platform::VectorPainter::GlowBy::Picture, platform::VectorPainter::GlowBy::Rings}) {
        SCOPED_TRACE(by == platform::VectorPainter::GlowBy::Picture ? "picture" : "rings");
        platform::OffscreenTarget target(540, 960);
        ASSERT_NE(target.renderer(), nullptr);
        platform::VectorPainter painter(target.renderer());
        painter.SetGlowBy(by);
        // Adding light onto opaque black leaves the glow's own colour in each pixel, so it can be
        // compared with the formula directly.
        painter.Clear(Color(0, 0, 0, 1));
        painter.SetBlendMode(SDL_BLENDMODE_ADD);
        painter.Glow({270, 480}, radius, colour);
        painter.Flush();
        SDL_RenderFlush(target.renderer());
        // Along two directions, from the middle out past the rim; within what 8-bit blending rounds off.
        for (const Vector2 direction : {Vector2{1, 0}, Vector2{0.6f, -0.8f}}) {
            for (const float d : {0.f, 0.2f, 0.4f, 0.55f, 0.7f, 0.85f, 0.95f, 1.1f}) {
                // Starts from a pixel's centre, so the cast picks the pixel holding the point: d
                // 1.1 along (0.6, -0.8) gives (402.5, 304.5), pixel (402, 304).
                const Vector2 p = Vector2{270.5f, 480.5f} + direction * (d * radius);
                // At d 0.4 this is 0.84 squared, about 0.706, so red should read 0.564. The cut at
                // 1 matters because the square grows again past the rim: 0.044 at d 1.1.
                const float k = d < 1 ? (1 - d * d) * (1 - d * d) : 0;
                const Color seen = PixelAt(target.surface(), static_cast<int>(p.x), static_cast<int>(p.y));
                EXPECT_NEAR(seen.r, colour.r * k, 4 / 255.f) << "d " << d;
                EXPECT_NEAR(seen.g, colour.g * k, 4 / 255.f) << "d " << d;
                EXPECT_NEAR(seen.b, colour.b * k, 4 / 255.f) << "d " << d;
            }
        }
    }
}
