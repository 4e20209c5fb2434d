/*
 * Draws a row of outlined dashes and then a round star medal at its left end, all placed from the
 * outline's bounding box.
 */
#include "platform/sdl/art/RibbonArt.h"

#include <cmath>

#include "platform/sdl/art/CartoonStyle.h"

namespace platform::art::RibbonArt {
using engine::Color;
using engine::Vector2;
using namespace CartoonStyle;

void Draw(VectorPainter& painter, const Path& outline) {
    const engine::Bounds box = Shapes::Extent(outline);
    const Vector2 lo = box.min(), hi = box.max();
    const float thickness = std::max(box.size().y, 0.04f);
    const float y = box.center.y, dash = 0.24f, gap = 0.12f;
    const Color ink(0.5f, 0.32f, 0.12f);
    // At the minimum thickness of 0.04 the floor of 0.16 applies, since 2.2 times 0.04 is only
    // 0.088.
    const float medal = std::max(thickness * 2.2f, 0.16f);
    // Starts at the medal's right edge and draws whole dashes only. From -2 to 2 with a medal of
    // 0.16, ten dashes fit, the first at -1.68 and the last ending at 1.8.
    for (float x = lo.x + medal * 2; x + dash <= hi.x; x += dash + gap) {
        const Path piece = Shapes::Capsule({x, y}, {x + dash, y}, thickness / 2, 4);
        painter.Fill(piece, Color(1, 1, 1));
        Outline(painter, piece, ink, kOutlineWidth * 0.5f);
    }
    // The disc comes after the dashes to cover the first one's rounded left cap.
    const Vector2 c{lo.x + medal, y};
    const Path disc = Shapes::Circle(c, medal, 28);
    painter.Fill(disc, Color(1, 1, 1));
    ShadeBand(painter, disc, Color(0.86f, 0.78f, 0.7f), 0.4f);
    const Path star = Shapes::Star(c, medal * 0.62f, medal * 0.27f);
    painter.Fill(star, Color(1, 0.62f, 0.25f));
    Outline(painter, star, ink, kOutlineWidth * 0.45f);
    Outline(painter, disc, ink, kOutlineWidth * 0.8f);
}

}  // namespace platform::art::RibbonArt
