/*
 * Turns one SpriteRenderer into paint calls. Draw builds the local outline with OutlineOf, then
 * takes the first route that fits: the artwork registered for the style name, the picture of an
 * Image sprite, or the generic cartoon shape. The tint is set before each route paints and is not
 * restored, so whoever paints next with the same painter must set their own.
 */
#include "platform/sdl/art/SpriteArt.h"

#include <functional>
#include <map>
#include <string_view>

#include "platform/sdl/art/CartoonStyle.h"
#include "platform/sdl/art/HudArt.h"
#include "platform/sdl/art/IngredientArt.h"
#include "platform/sdl/art/RibbonArt.h"
#include "platform/sdl/art/TablewareArt.h"

namespace platform::art::SpriteArt {
using engine::Color;
using engine::SpriteShape;
using engine::Vector2;
using namespace CartoonStyle;

// The match is exact and case-sensitive, and an unknown or empty name gives null, which Draw takes
// as a cue to use the sprite's shape.
StyleArt ArtworkFor(std::string_view style) {
    // Built on the first call and reused. The keys are views that own no text, which works because
    // string literals last for the whole run; a key made from a temporary string would dangle.
    static const std::map<std::string_view, StyleArt> styles = {
        {"Bread", IngredientArt::Bread},
        {"Cheese", IngredientArt::Cheese},
        {"Egg", IngredientArt::Egg},
        {"Meat", IngredientArt::Meat},
        {"Avocado", IngredientArt::Avocado},
        {"Lettuce", IngredientArt::Lettuce},
        {"Onion", IngredientArt::Onion},
        {"Tomato", IngredientArt::Tomato},
        {"Plate", TablewareArt::Plate},
        {"Counter", TablewareArt::Counter},
        {"BestRibbon", RibbonArt::Draw},
        {"ClockIcon", HudArt::ClockIcon},
        {"MaxHeightMarker", HudArt::MaxHeightMarker},
    };
    const auto it = styles.find(style);
    return it == styles.end() ? nullptr : it->second;
}

namespace {
// The sprite's picture over its size; a framed sketch of a picture when the file is missing.
void DrawImage(VectorPainter& painter, const engine::SpriteRenderer& sprite, ImageLibrary& images) {
    // The picture is stretched to the sprite's size without regard to its own proportions.
    const Vector2 h = sprite.size / 2;
    if (SDL_Texture* texture = images.Find(sprite.picture)) {
        const Color w = Color::white();
        painter.Texture(texture,
                        {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}},
                        {w, w, w, w});
        return;
    }
    const Path frame = Shapes::RoundedRectangle({}, h, std::min(h.x, h.y) * 0.25f);
    Paint(painter, frame, Color(0.86f, 0.9f, 0.96f), Color(0.76f, 0.8f, 0.9f), Color(0.25f, 0.3f, 0.42f));
    // The sun's radius uses the shorter half so it stays round and in scale on a long frame.
    const float s = std::min(h.x, h.y);
    painter.Fill({{-h.x * 0.6f, -h.y * 0.5f},
                  {-h.x * 0.1f, h.y * 0.2f},
                  {h.x * 0.2f, -h.y * 0.15f},
                  {h.x * 0.35f, h.y * 0.05f},
                  {h.x * 0.6f, -h.y * 0.5f}},
                 Color(0.45f, 0.62f, 0.5f));
    painter.Fill(Shapes::Circle({h.x * 0.35f, h.y * 0.4f}, s * 0.15f, 16), Color(1, 0.85f, 0.4f));
}
}  // namespace

// Shapes other than polygons are centred on the local origin and sized by half of `size`.
Path OutlineOf(const engine::SpriteRenderer& sprite) {
    const Vector2 h = sprite.size / 2;
    switch (sprite.shape) {
        case SpriteShape::Polygon:
            return sprite.points;
        case SpriteShape::Rectangle:
        case SpriteShape::Image:
            return Shapes::Rectangle({}, h);
        case SpriteShape::RoundedRectangle:
            return Shapes::RoundedRectangle({}, h, sprite.cornerRadius);
        case SpriteShape::Circle:
            // A circle takes the shorter half, so it fits inside a size that isn't square.
            return Shapes::Circle({}, std::min(h.x, h.y), 36);
        case SpriteShape::Ellipse:
            return Shapes::Ellipse({}, h, 40);
        case SpriteShape::Capsule: {
            const float r = std::min(h.x, h.y);
            // The capsule lies along the longer side. A size of 2 by 1 gives r = 0.5 and a reach
            // of 0.5, so the round caps end exactly at -1 and 1.
            const Vector2 reach = h.x >= h.y ? Vector2{h.x - r, 0} : Vector2{0, h.y - r};
            return Shapes::Capsule(-reach, reach, r);
        }
    }
    return {};
}

void Draw(VectorPainter& painter, const engine::SpriteRenderer& sprite, ImageLibrary& images) {
    const Path outline = OutlineOf(sprite);
    // Artwork and pictures take the sprite's colour as a tint (white leaves them as drawn).
    painter.SetTint(sprite.color);
    // The style is tested before the shape, so a styled Image sprite gets its artwork, not its
    // picture. Fewer than three points enclose no area, and the artwork functions don't check for
    // that themselves.
    if (StyleArt art = ArtworkFor(sprite.styleName); art && outline.size() >= 3) {
        art(painter, outline);
        return;
    }
    if (sprite.shape == SpriteShape::Image) {
        DrawImage(painter, sprite, images);
        return;
    }
    // A plain shape is the sprite's own colours, only faded by its alpha.
    painter.SetTint(Color(1, 1, 1, sprite.color.a));
    // The tint already carries the alpha; keeping it in the base colour as well would fade the
    // fill twice.
    const Color base = WithAlpha(sprite.color, 1);
    // A shade with zero alpha counts as unset and falls back to the base darkened by 16%.
    const Color shade = sprite.shadeColor.a > 0 ? sprite.shadeColor : Darker(base, 0.16f);
    // The width decides for both outline settings: at zero or less, the sprite's outline colour is
    // ignored along with it.
    const bool custom = sprite.outlineWidth > 0;
    const Color ink = custom ? sprite.outlineColor : Darker(base, 0.62f);
    Paint(painter, outline, base, shade, ink, custom ? sprite.outlineWidth : kOutlineWidth);
}

}  // namespace platform::art::SpriteArt
