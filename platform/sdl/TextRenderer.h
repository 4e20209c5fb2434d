#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <compare>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextLabel.h"
#include "platform/sdl/VectorPainter.h"

namespace platform {

// Text labels through SDL2_ttf. Each run is rasterised once in white and kept by (text, size, style,
// outline); colour, gradient and alpha are laid on per corner when the texture is drawn, so a label that
// only changes colour costs nothing new. Light text gets a soft dark rim and drop shadow to stay readable
// over the sky. A font that cannot be opened is logged once and its text is skipped.
class TextRenderer {
public:
    struct Fonts {
        std::string regular;
        std::string bold;
    };

    TextRenderer(SDL_Renderer* renderer, Fonts fonts);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Target pixels per screen pixel: text is rasterised at this scale so it stays sharp on HiDPI screens.
    void SetPixelScale(float scale) { scale_ = scale > 0 ? scale : 1; }
    // Draws the label into `rect` (screen pixels, origin bottom left) through the painter's transform.
    void Draw(VectorPainter& painter, const engine::TextLabel& label, const engine::Rect& rect, float alpha);
    // Forgets textures that have not been drawn for a while (a countdown makes a new text every frame).
    void EndFrame();
    size_t cachedTextures() const { return textures_.size(); }

private:
    struct FontKey {
        bool bold;
        int pixels;
        int outline;
        auto operator<=>(const FontKey&) const = default;
    };
    struct TextKey {
        std::string text;
        FontKey font;
        bool underline;
        auto operator<=>(const TextKey&) const = default;
    };
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };

    TTF_Font* Font(const FontKey& key);
    const Texture* Rasterise(const TextKey& key);

    SDL_Renderer* renderer_;
    Fonts fonts_;
    bool ttfReady_ = false;
    float scale_ = 1;
    uint64_t frame_ = 0;
    std::map<FontKey, TTF_Font*> openFonts_;
    std::set<std::string> missingFonts_;
    std::map<TextKey, Texture> textures_;
};

}  // namespace platform
