/*
 * Turns a label into textured quads and keeps the rasters between frames. Draw picks a pixel size,
 * LayOut splits the rich text into lines and measures the runs by rasterising them, and Draw then
 * asks Rasterise for the same keys again, so measuring and drawing share one set of cached
 * textures. Rasterise gets its font handles from Font, which caches failures too. EndFrame moves
 * the frame count on which the age of textures is measured, so it belongs once after a frame's
 * drawing.
 */
#include "platform/sdl/TextRenderer.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace platform {
using engine::Color;
using engine::TextLabel;
using engine::Vector2;

namespace {
// Under light text: a soft drop shadow and a dark rim.
constexpr Color kShadow(0, 0, 0, 0.3f);
constexpr Color kRim(0.1f, 0.12f, 0.22f, 0.7f);
// Textures not drawn for this many frames are dropped.
constexpr uint64_t kKeepFrames = 90;

// A run that crosses a line break is cut into parts that keep its style. There is at least one
// line in the result, and blank ones count: "a\n\nb" gives three lines with the middle one empty,
// which LayOut still gives its height.
std::vector<std::vector<TextLabel::Run>> SplitLines(const std::vector<TextLabel::Run>& runs) {
    std::vector<std::vector<TextLabel::Run>> lines(1);
    for (const TextLabel::Run& run : runs) {
        size_t start = 0;
        while (true) {
            const size_t end = run.text.find('\n', start);
            TextLabel::Run part = run;
            part.text = run.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!part.text.empty()) lines.back().push_back(std::move(part));
            if (end == std::string::npos) break;
            lines.emplace_back();
            start = end + 1;
        }
    }
    return lines;
}

// Where a block of text starts inside its rect: 0 left/bottom, 0.5 middle, 1 right/top.
Vector2 AlignmentOf(TextLabel::Alignment a) {
    switch (a) {
        case TextLabel::Alignment::TopLeft:
            return {0, 1};
        case TextLabel::Alignment::Top:
            return {0.5f, 1};
        case TextLabel::Alignment::TopRight:
            return {1, 1};
        case TextLabel::Alignment::Left:
            return {0, 0.5f};
        case TextLabel::Alignment::Center:
            return {0.5f, 0.5f};
        case TextLabel::Alignment::Right:
            return {1, 0.5f};
        case TextLabel::Alignment::BottomLeft:
            return {0, 0};
        case TextLabel::Alignment::Bottom:
            return {0.5f, 0};
        case TextLabel::Alignment::BottomRight:
            return {1, 0};
    }
    return {0.5f, 0.5f};
}

// The weights add up to 1, so white gives 1 and pure blue 0.11; alpha plays no part.
float Luma(Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The rim over its drop shadow, `drop` pixels lower, from one white raster of the outlined text: one
// texture and one draw where there were two, each blending over the same pixels.
SDL_Surface* Backing(SDL_Surface* outlined, int drop) {
    // Converted so that a pixel can be read as one 32-bit value with its alpha in the top byte.
    // The caller keeps ownership of `outlined`; the converted copy is freed here.
    SDL_Surface* source = SDL_ConvertSurfaceFormat(outlined, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!source) return nullptr;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, source->w, source->h + drop, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        SDL_FreeSurface(source);
        return nullptr;
    }
    // The pitch counts bytes and may include padding, so the row is found on a byte pointer before
    // the cast.
    auto rowOf = [](const SDL_Surface* s, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    };
    // Made again each time a countdown's text changes: plain arithmetic, no rounding calls.
    auto byte = [](float v) { return static_cast<Uint32>(v * 255 + 0.5f); };
    for (int y = 0; y < out->h; ++y) {
        // With 20 source rows and a drop of 2, rows 0 and 1 hold rim alone, rows 20 and 21 shadow
        // alone, and those between hold both.
        const Uint32* rimRow = y < source->h ? rowOf(source, y) : nullptr;
        const Uint32* shadowRow = y >= drop ? rowOf(source, y - drop) : nullptr;
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            const float rim = rimRow ? kRim.a * static_cast<float>(rimRow[x] >> 24) / 255 : 0;
            const float shadow = shadowRow ? kShadow.a * static_cast<float>(shadowRow[x] >> 24) / 255 : 0;
            // The rim laid over the shadow: where both cover fully, 0.7 + 0.3 * (1 - 0.7) = 0.79.
            // The colour is stored unmultiplied, so the rim's share of it is 0.7 / 0.79, about
            // 0.89; the blend at draw time multiplies by alpha again.
            const float alpha = rim + shadow * (1 - rim);
            // The shadow is black: only the rim brings colour.
            const float share = alpha > 0 ? rim / alpha : 0;
            row[x] = byte(alpha) << 24 | byte(kRim.r * share) << 16 | byte(kRim.g * share) << 8 |
                     byte(kRim.b * share);
        }
    }
    SDL_FreeSurface(source);
    return out;
}
}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, Fonts fonts)
    : renderer_(renderer), fonts_(std::move(fonts)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_)
        engine::Log::Error(std::string("Text is skipped: SDL_ttf could not start: ") + TTF_GetError());
}

// Fonts have to be closed before TTF_Quit, and the renderer must still exist when its textures are
// destroyed. A font that failed to open is stored as null, hence the check.
TextRenderer::~TextRenderer() {
    for (auto& [key, texture] : textures_) SDL_DestroyTexture(texture.texture);
    for (auto& [key, font] : openFonts_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

// The outline is part of the key because it is set on the handle itself: the letters and their rim
// need two handles of the same file. The handle returned stays owned by openFonts_.
TTF_Font* TextRenderer::Font(const FontKey& key) {
    if (!ttfReady_) return nullptr;
    if (auto it = openFonts_.find(key); it != openFonts_.end()) return it->second;
    const std::string& path = key.bold ? fonts_.bold : fonts_.regular;
    TTF_Font* font = nullptr;
    // Failures are remembered by path as well as by key, so asking for another size of a missing
    // font neither tries the file nor logs again.
    if (!missingFonts_.contains(path)) {
        font = TTF_OpenFont(path.c_str(), key.pixels);
        if (!font) {
            missingFonts_.insert(path);
            engine::Log::Warning("Text is skipped: the font '" + path + "' could not be opened (" +
                                 TTF_GetError() + ")");
        } else {
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            TTF_SetFontOutline(font, key.outline);
        }
    }
    openFonts_.emplace(key, font);
    return font;
}

// The pointer stays good while other textures are added, since map entries do not move, but
// EndFrame may erase the entry. A failed raster returns null and is not cached, so the next call
// tries again.
const TextRenderer::Texture* TextRenderer::Rasterise(const TextKey& key) {
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(key.font);
    if (!font) return nullptr;
    // Underline is not in the font key, so underlined and plain text share a handle and the style
    // has to be set before rendering.
    TTF_SetFontStyle(font, key.underline ? TTF_STYLE_UNDERLINE : TTF_STYLE_NORMAL);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, key.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface && key.backing) {
        // Backing leaves its input alone and returns a new surface, or null, which the check below
        // catches.
        SDL_Surface* backing = Backing(surface, DropPixels(key.font.pixels));
        SDL_FreeSurface(surface);
        surface = backing;
    }
    if (!surface) return nullptr;
    Texture t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    t.width = surface->w;
    t.height = surface->h;
    t.lastUsed = frame_;
    SDL_FreeSurface(surface);
    if (!t.texture) return nullptr;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return &textures_.emplace(key, t).first->second;
}

// Positions come from the plain letters' rasters, divided by `pixelsPerUnit` to get the label's
// units. When neither font opens, the layout comes back without pieces and Draw stops there.
TextRenderer::Layout TextRenderer::LayOut(const TextLabel& label, int pixels, float pixelsPerUnit) {
    Layout layout;
    layout.pixels = pixels;
    TTF_Font* lineFont = Font({false, pixels, 0});
    if (!lineFont) lineFont = Font({true, pixels, 0});
    if (!lineFont) return layout;
    layout.lineSkip = static_cast<float>(TTF_FontLineSkip(lineFont)) / pixelsPerUnit;
    const auto lines = SplitLines(TextLabel::ParseRichText(label.text));
    layout.lineWidths.assign(lines.size(), 0);
    for (size_t l = 0; l < lines.size(); ++l) {
        for (const TextLabel::Run& run : lines[l]) {
            const Texture* fill = Rasterise({run.text, {run.bold, pixels, 0}, run.underline});
            if (!fill) continue;
            const float w = static_cast<float>(fill->width) / pixelsPerUnit;
            // A piece starts where its line ends so far: runs 30 and 20 wide get x 0 and 30, and
            // the line becomes 50 wide.
            layout.pieces.push_back({run, layout.lineWidths[l], w, static_cast<int>(l)});
            layout.lineWidths[l] += w;
        }
    }
    for (float w : layout.lineWidths) layout.width = std::max(layout.width, w);
    layout.height = layout.lineSkip * static_cast<float>(lines.size());
    return layout;
}

void TextRenderer::Draw(VectorPainter& painter, const TextLabel& label, const engine::Rect& rect,
                        float alpha) {
    if (label.text.empty() || alpha <= 0 || label.color.a <= 0) return;
    // Rasterised at the size the text has on the target: the label's units times the transform's scale.
    const float pixelsPerUnit = scale_ * painter.transform().UnitLength();
    // A font size of 24 at two target pixels per unit is rasterised at 48.
    const int pixels = static_cast<int>(std::lround(label.fontSize * pixelsPerUnit));
    if (pixels < 2) return;
    Layout layout = LayOut(label, pixels, pixelsPerUnit);
    // Text wider than its rect is made smaller rather than spilling out at the sides.
    if (layout.width > rect.width && rect.width > 0 && !layout.pieces.empty()) {
        // In steps of two pixels, so text that changes every frame opens a few font sizes, not dozens.
        const int fitted =
            static_cast<int>(std::floor(static_cast<float>(pixels) * rect.width / layout.width)) & ~1;
        // Text of 30 pixels that is 300 wide in a rect of 250 comes to 25, then 24 in even steps.
        // A result under 2 keeps the first, wider layout.
        if (fitted >= 2 && fitted < pixels) layout = LayOut(label, fitted, pixelsPerUnit);
    }
    if (layout.pieces.empty()) return;
    const Vector2 align = AlignmentOf(label.alignment);
    // With y up this is the block's upper edge: a block 40 high in a rect from 0 to 100 has its
    // top at 100, 70 or 40 for top, middle or bottom alignment.
    const float blockTop = rect.y + layout.height + (rect.height - layout.height) * align.y;
    const float blockLeft = rect.x + (rect.width - layout.width) * align.x;

    Color tint = label.color;
    tint.a *= alpha;
    const auto* gradient = label.colorGradientPreset.get();
    // The preset's corners span the whole block of text.
    auto colourAt = [&](Vector2 p) {
        if (!gradient) return tint;
        const float u = layout.width > 0 ? engine::Mathf::Clamp01((p.x - blockLeft) / layout.width) : 0.5f;
        // Runs from 0 at the block's top to 1 at its bottom; clamped, as a raster's corners may
        // lie outside the block.
        const float v = engine::Mathf::Clamp01((blockTop - p.y) / layout.height);
        const Color top = Color::Lerp(gradient->topLeft, gradient->topRight, u);
        const Color bottom = Color::Lerp(gradient->bottomLeft, gradient->bottomRight, u);
        return Times(tint, Color::Lerp(top, bottom, v));
    };

    const int outline = std::max(1, layout.pixels / 16);
    // Decided by the label's own colour, without its gradient, so one label is rimmed as a whole
    // or not at all.
    const bool rimmed = Luma(label.color) > 0.5f;
    const float rimPad = static_cast<float>(outline) / pixelsPerUnit;
    // All the backings go down before any letters; otherwise a rim reaching past its piece would
    // darken the neighbour's letters.
    for (const bool backing : {true, false}) {  // shadow and rim, then the letters
        if (backing && !rimmed) continue;
        for (const Piece& piece : layout.pieces) {
            const float lineWidth = layout.lineWidths[static_cast<size_t>(piece.line)];
            const float left = blockLeft + (layout.width - lineWidth) * align.x + piece.x;
            const float top = blockTop - layout.lineSkip * static_cast<float>(piece.line);
            const Texture* t = Rasterise({piece.run.text,
                                          {piece.run.bold, layout.pixels, backing ? outline : 0},
                                          piece.run.underline,
                                          backing});
            if (!t) continue;
            const float w = static_cast<float>(t->width) / pixelsPerUnit,
                        h = static_cast<float>(t->height) / pixelsPerUnit;
            const float pad = backing ? rimPad : 0;
            // The outlined raster is larger by the outline on each side, so it starts that much
            // further left and higher to keep the rim centred on the letters. The rows added for
            // the drop hang below.
            const float x0 = left - pad, x1 = x0 + w, y1 = top + pad, y0 = y1 - h;
            const std::array<Vector2, 4> corners = {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1},
                                                    Vector2{x0, y1}};
            std::array<Color, 4> colours;
            // The backing already holds its own colours and takes just the alpha; the letters are
            // white and take their colour from the corners.
            for (size_t i = 0; i < 4; ++i) colours[i] = backing ? Color(1, 1, 1, tint.a) : colourAt(corners[i]);
            painter.Texture(t->texture, corners, colours);
        }
    }
}

// Six hundredths of the text size, but at least 2: text of 30 pixels drops 2, text of 100 drops 6.
int TextRenderer::DropPixels(int pixels) {
    return static_cast<int>(std::lround(std::max(2.f, static_cast<float>(pixels) * 0.06f)));
}

void TextRenderer::EndFrame() {
    ++frame_;
    std::erase_if(textures_, [this](auto& entry) {
        // A texture last used in frame 10 is kept while the count is at most 100 and destroyed at
        // 101.
        if (entry.second.lastUsed + kKeepFrames >= frame_) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

}  // namespace platform
