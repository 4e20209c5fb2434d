/*
 * Builds the flat-cartoon look by layering fills and strokes on a VectorPainter. Bands and
 * highlights are sized from the bounding box of the path passed in, so they scale with the shape.
 * Paint runs the layers in a fixed order, while FillInside is the shared clipping step for Gloss
 * and the detailed artwork. No state is kept here between calls.
 */
#include "platform/sdl/art/CartoonStyle.h"

#include <algorithm>

namespace platform::art::CartoonStyle {
using engine::Color;
using engine::Vector2;

// Scales RGB towards black and keeps alpha: an amount of 0.16 leaves 84% of each channel.
Color Darker(Color c, float amount) {
    const float k = 1 - amount;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Color Lighter(Color c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

// Clamping `t` lets a caller pass a raw distance ratio, as Counter does; past 1 the colour stays
// at `b`.
Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, engine::Mathf::Clamp01(t));
}

void DropShadow(VectorPainter& painter, const Path& path) {
    painter.Fill(Shapes::Translated(path, {0.015f, -0.045f}), Color(0.05f, 0.05f, 0.15f, 0.2f),
                 VectorPainter::Edge::Sharp);
}

void ShadeBand(VectorPainter& painter, const Path& path, Color color, float fraction) {
    const engine::Bounds box = Shapes::Extent(path);
    // For a box from y = -0.5 to 0.5 and a fraction of 0.34 the limit is -0.16, and what lies
    // below it is filled.
    const float limit = box.min().y + box.size().y * fraction;
    painter.Fill(Shapes::ClipHalfPlane(path, {0, 1}, limit), color);
}

void Gloss(VectorPainter& painter, const Path& path, float alpha) {
    const engine::Bounds box = Shapes::Extent(path);
    const Vector2 lo = box.min(), size = box.size();
    const float radius = std::min(size.y * 0.1f, 0.05f);
    const float y = lo.y + size.y * 0.76f;
    const Path streak = Shapes::Capsule({lo.x + size.x * 0.14f, y}, {lo.x + size.x * 0.36f, y}, radius);
    const Path dot = Shapes::Circle({lo.x + size.x * 0.42f, y}, radius * 0.9f, 12);
    // Only a convex path can serve as a clip region. A concave one gives an empty limit, which
    // FillInside takes as no limit.
    const Path within = Shapes::IsConvex(path) ? Shapes::Inset(path, radius * 0.6f) : Path{};
    FillInside(painter, streak, within, Color(1, 1, 1, alpha));
    FillInside(painter, dot, within, Color(1, 1, 1, alpha));
}

void Outline(VectorPainter& painter, const Path& path, Color color, float width) {
    painter.Stroke(path, true, width, color);
}

void FillInside(VectorPainter& painter, const Path& shape, const Path& within, Color color) {
    painter.Fill(within.empty() ? shape : Shapes::ClipConvex(shape, within), color);
}

void Paint(VectorPainter& painter, const Path& path, Color base, Color shade, Color outline,
           float outlineWidth) {
    // The order matters: each layer paints over the last, and the outline ends up covering the rim
    // of the sharp-edged fill.
    painter.Fill(path, base, VectorPainter::Edge::Sharp);
    ShadeBand(painter, path, shade, 0.34f);
    Gloss(painter, path, 0.45f);
    Outline(painter, path, outline, outlineWidth);
}

}  // namespace platform::art::CartoonStyle
