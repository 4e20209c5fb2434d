#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/storage/TempFolder.h"
#include "platform/sdl/Screenshot.h"

namespace platform::test {

// The engine's current frame, drawn offscreen to a PNG and read back with IMG_Load, for asking what
// colour ended up where. Points are screen pixels with the origin at the bottom left, as the engine has them.
class RenderedPicture {
public:
    explicit RenderedPicture(engine::Engine& engine, const RendererOptions& options = {}) {
        const std::string file = (folder_.Path() / "frame.png").string();
        written_ = RenderScreenshot(engine, file, options);
        Load(file);
    }
    // A picture written earlier, by the executable say.
    explicit RenderedPicture(const std::string& pngFile) : written_(true) { Load(pngFile); }
    ~RenderedPicture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    RenderedPicture(const RenderedPicture&) = delete;
    RenderedPicture& operator=(const RenderedPicture&) = delete;

    bool written() const { return written_; }
    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }

    engine::Color At(engine::Vector2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, width() - 1);
        const int y = std::clamp(height() - 1 - static_cast<int>(p.y), 0, height() - 1);
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint8* px = row + x * 4;
        return {px[0] / 255.f, px[1] / 255.f, px[2] / 255.f, px[3] / 255.f};
    }

    // The mean colour of the pixels in a box around a point.
    engine::Color Average(engine::Vector2 centre, engine::Vector2 half) const {
        engine::Color sum(0, 0, 0, 0);
        int n = 0;
        for (int y = static_cast<int>(centre.y - half.y); y <= static_cast<int>(centre.y + half.y); ++y)
            for (int x = static_cast<int>(centre.x - half.x); x <= static_cast<int>(centre.x + half.x);
                 ++x, ++n)
                sum = sum + At({static_cast<float>(x), static_cast<float>(y)});
        return n ? sum * (1.f / static_cast<float>(n)) : sum;
    }

private:
    void Load(const std::string& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }

    engine::test::TempFolder folder_;
    SDL_Surface* surface_ = nullptr;
    bool written_ = false;
};

inline void ExpectColorNear(engine::Color actual, engine::Color expected, float tolerance = 0.03f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << "red";
    EXPECT_NEAR(actual.g, expected.g, tolerance) << "green";
    EXPECT_NEAR(actual.b, expected.b, tolerance) << "blue";
}

}  // namespace platform::test
