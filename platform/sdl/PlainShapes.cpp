/*
 * Turns a sprite's shape fields into one path and paints from it up to three layers: the fill, the
 * shade band and the outline. The layers line up because Draw takes them from the same OutlineOf
 * result.
 */
#include "platform/sdl/PlainShapes.h"

#include <algorithm>

namespace platform::PlainShapes {
using engine::SpriteShape;
using engine::Vector2;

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
            return Shapes::Circle({}, std::min(h.x, h.y), 36);
        case SpriteShape::Ellipse:
            return Shapes::Ellipse({}, h, 40);
        case SpriteShape::Capsule: {
            const float r = std::min(h.x, h.y);
            // A size of 10 × 4 gives h = (5, 2) and r = 2, so the cap centres lie at x = -3 and 3.
            const Vector2 reach = h.x >= h.y ? Vector2{h.x - r, 0} : Vector2{0, h.y - r};
            return Shapes::Capsule(-reach, reach, r);
        }
    }
    return {};
}

void Draw(VectorPainter& painter, const engine::SpriteRenderer& sprite) {
    const Path outline = OutlineOf(sprite);
    if (outline.size() < 3) return;
    painter.Fill(outline, sprite.color);
    if (sprite.shadeColor.a > 0) {
        // The lower third in the second tone, clipped to the shape where it is convex.
        const engine::Bounds box = Shapes::Extent(outline);
        // The clip keeps what lies below the limit: a box from y = -3 to 3 is cut at -1.
        const Path band = Shapes::ClipHalfPlane(outline, {0, 1}, box.min().y + box.size().y / 3);
        painter.Fill(band, sprite.shadeColor);
    }
    if (sprite.outlineWidth > 0) painter.Stroke(outline, true, sprite.outlineWidth, sprite.outlineColor);
}

}  // namespace platform::PlainShapes
