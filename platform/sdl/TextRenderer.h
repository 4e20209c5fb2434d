#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <compare>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/TextLabel.h"
#include "platform/sdl/VectorPainter.h"

namespace platform {

// Text labels through SDL2_ttf. Each run is rasterised once in white and kept by (text, size, style,
// outline); colour, gradient and alpha are laid on per corner when the texture is drawn, so a label that
// only changes colour costs nothing new. Light text gets a soft dark rim and drop shadow to stay readable
// over the sky, both in one raster of their own colours under the letters; text wider than its rect is
// made smaller to fit. A font that cannot be opened is logged
// once and its text is skipped.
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
    // Draws the label into `rect` through the painter's transform: on the canvas in screen pixels (origin
    // bottom left), in the world in world units; the font size is in the same units as the rect.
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
        // The drop shadow and the dark rim in one raster (from the outlined font), rather than the letters.
        bool backing = false;
        auto operator<=>(const TextKey&) const = default;
    };
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    // A stretch of text placed in its line, in the label's units.
    struct Piece {
        engine::TextLabel::Run run;
        float x = 0, width = 0;
        int line = 0;
    };
    struct Layout {
        int pixels = 0;
        float lineSkip = 0, width = 0, height = 0;
        std::vector<float> lineWidths;
        std::vector<Piece> pieces;
    };

    // The label's runs in lines at a font size of `pixels`, measured as they will be drawn.
    Layout LayOut(const engine::TextLabel& label, int pixels, float pixelsPerUnit);
    TTF_Font* Font(const FontKey& key);
    const Texture* Rasterise(const TextKey& key);
    // How far the drop shadow falls below the rim, in pixels of text `pixels` tall.
    static int DropPixels(int pixels);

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
