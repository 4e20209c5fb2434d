#include "platform/sdl/art/HudArt.h"

#include "platform/sdl/art/CartoonStyle.h"

namespace platform::art::HudArt {
using engine::Color;
using engine::Vector2;
using namespace CartoonStyle;

void ClockIcon(VectorPainter& painter, const Path& outline) {
    const engine::Bounds box = Shapes::Extent(outline);
    const Vector2 c = box.center;
    const float r = std::min(box.extents.x, box.extents.y);
    const Color ink(0.16f, 0.18f, 0.3f);
    // The button on top, then the face, its rim and the hands at ten past.
    const Path knob = Shapes::RoundedRectangle(c + Vector2{0, r * 1.08f}, {r * 0.22f, r * 0.14f}, r * 0.08f);
    painter.Fill(knob, Color(1, 0.72f, 0.25f));
    Outline(painter, knob, ink, r * 0.12f);
    painter.Fill(outline, Color(1, 1, 1), VectorPainter::Edge::Sharp);
    ShadeBand(painter, outline, Color(0.86f, 0.9f, 0.97f), 0.3f);
    Outline(painter, outline, ink, r * 0.2f);
    painter.Stroke({c, c + Vector2{0, r * 0.6f}}, false, r * 0.14f, ink);
    painter.Stroke({c, c + Vector2{r * 0.45f, r * 0.12f}}, false, r * 0.14f, ink);
    painter.Fill(Shapes::Circle(c, r * 0.12f, 10), Color(1, 0.45f, 0.35f));
}

void MaxHeightMarker(VectorPainter& painter, const Path& outline) {
    const engine::Bounds box = Shapes::Extent(outline);
    const Vector2 lo = box.min(), hi = box.max();
    // Taller than its thin box, so it reads as a tab; the point is at the right end, towards the stack.
    const float h = std::max(box.size().y, 0.2f) / 2, y = box.center.y;
    const Path tab = {
        {lo.x, y - h}, {hi.x - h * 1.2f, y - h}, {hi.x, y}, {hi.x - h * 1.2f, y + h}, {lo.x, y + h}};
    painter.Fill(tab, Color(1, 0.42f, 0.32f), VectorPainter::Edge::Sharp);
    ShadeBand(painter, tab, Color(0.88f, 0.3f, 0.24f), 0.4f);
    painter.Fill(Shapes::Star({lo.x + h * 1.3f, y}, h * 0.72f, h * 0.32f), Color(1, 0.93f, 0.6f));
    Outline(painter, tab, Color(0.45f, 0.1f, 0.08f), kOutlineWidth * 0.8f);
}

}  // namespace platform::art::HudArt
