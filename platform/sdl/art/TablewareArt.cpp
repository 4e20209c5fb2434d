/*
 * Paints the plate and the kitchen counter that carry the stack, from back to front. Both take
 * their measurements from the outline's bounding box, but only the plate fills the outline itself;
 * the counter is rebuilt from rectangles. Each also paints beyond its outline: the plate casts a
 * shadow below, and the counter's cabinet runs far down past its box.
 */
#include "platform/sdl/art/TablewareArt.h"

#include "platform/sdl/art/CartoonStyle.h"

namespace platform::art::TablewareArt {
using engine::Color;
using engine::Vector2;
using namespace CartoonStyle;

namespace {
// How far the cabinet reaches below the counter's box, in local units.
constexpr float kCabinetDepth = 14;
}  // namespace

// The shadow has to come first, as it overlaps the plate and reaches 1.4 half heights below the
// centre.
void Plate(VectorPainter& painter, const Path& outline) {
    const engine::Bounds box = Shapes::Extent(outline);
    const Vector2 c = box.center, h = box.extents;
    // Its shadow on whatever it stands on.
    painter.Fill(Shapes::Ellipse({c.x, c.y - h.y * 0.9f}, {h.x * 1.04f, h.y * 0.5f}), Color(0, 0, 0, 0.2f));
    painter.Fill(outline, Color(0.98f, 0.98f, 1), VectorPainter::Edge::Sharp);
    ShadeBand(painter, outline, Color(0.8f, 0.85f, 0.94f), 0.4f);
    const Path inside = Shapes::Inset(outline, 0.012f);
    // The stripe is a full-width rectangle, cut by the inset to follow the plate's sides. It
    // covers 0.12 to 0.64 of the half height above the centre, and the lighter line at 0.45 to
    // 0.59 lies within it.
    FillInside(painter, Shapes::Rectangle({c.x, c.y + h.y * 0.38f}, {h.x, h.y * 0.26f}), inside,
               Color(0.28f, 0.5f, 0.88f));
    FillInside(painter, Shapes::Rectangle({c.x, c.y + h.y * 0.52f}, {h.x, h.y * 0.07f}), inside,
               Color(0.55f, 0.72f, 0.98f));
    Gloss(painter, outline, 0.6f);
    Outline(painter, outline, Color(0.2f, 0.28f, 0.46f));
}

void Counter(VectorPainter& painter, const Path& outline) {
    const engine::Bounds box = Shapes::Extent(outline);
    const Vector2 lo = box.min(), hi = box.max();
    // The worktop takes 30% of the box's height, up to 0.26; the cabinet starts right below it.
    const float slab = std::min(0.26f, box.size().y * 0.3f);
    const float inset = 0.14f;
    const Color ink(0.2f, 0.22f, 0.24f);
    const Color front(0.56f, 0.8f, 0.76f), front2(0.47f, 0.72f, 0.69f);

    // The cabinet, set back a little under the worktop's overhang, darkening towards the floor.
    const float cabinetTop = hi.y - slab;
    // Centre and half height are the mean and half the difference of the cabinet's top and its
    // bottom at `lo.y - kCabinetDepth`.
    const Path cabinet = Shapes::Rectangle({box.center.x, (cabinetTop + lo.y - kCabinetDepth) / 2},
                                           {box.extents.x - inset, (cabinetTop - lo.y + kCabinetDepth) / 2});
    // The colour change is spread over the first 3.5 units below the worktop; Mix clamps the
    // ratio, so the rest is plain `front2`.
    painter.FillShaded(cabinet, [&](Vector2 p) { return Mix(front, front2, (cabinetTop - p.y) / 3.5f); });
    // The width shared by two columns, after the insets and three gaps. A box 6 wide leaves 5.42,
    // or 2.71 per column; it must be wider than 0.58 for anything to remain.
    const float gap = 0.1f, width = box.size().x - 2 * inset - 3 * gap;
    // Draws one front, used for drawers and doors alike, measured down from `top`. With `bar` the
    // handle is a horizontal grip at mid height, otherwise a round knob 0.3 below the top edge.
    auto drawer = [&](float x0, float w, float top, float h, float handleX, bool bar) {
        const Path face = Shapes::RoundedRectangle({x0 + w / 2, top - h / 2}, {w / 2, h / 2}, 0.07f);
        painter.FillVertical(face, Lighter(front, 0.2f), Lighter(front, 0.05f));
        ShadeBand(painter, face, Darker(front, 0.05f), 0.2f);
        Outline(painter, face, WithAlpha(ink, 0.75f), kOutlineWidth * 0.7f);
        const Vector2 handle{handleX, top - (bar ? h / 2 : 0.3f)};
        const Path grip =
            bar ? Shapes::Capsule(handle - Vector2{0.22f, 0}, handle + Vector2{0.22f, 0}, 0.045f)
                : Shapes::Circle(handle, 0.07f, 14);
        painter.Fill(grip, Color(0.96f, 0.97f, 0.98f));
        ShadeBand(painter, grip, Color(0.75f, 0.78f, 0.82f), 0.45f);
        Outline(painter, grip, ink, kOutlineWidth * 0.6f);
    };
    const float drawerTop = cabinetTop - 0.12f, drawerHeight = 0.42f;
    for (int i = 0; i < 2; ++i) {
        // In a box 6 wide the columns start 0.24 and 3.05 from the left, and the second ends 0.24
        // short of the right edge.
        const float x0 = lo.x + inset + gap + static_cast<float>(i) * (width / 2 + gap);
        const float knobX = i == 0 ? x0 + width / 2 - 0.22f : x0 + 0.22f;  // by the doors' meeting edges
        drawer(x0, width / 2, drawerTop, drawerHeight, x0 + width / 4, true);
        drawer(x0, width / 2, drawerTop - drawerHeight - gap, 2.2f, knobX, false);
    }
    // The worktop's shadow on the cabinet, then the worktop with its grain and lit front edge.
    painter.Fill(Shapes::Rectangle({box.center.x, cabinetTop - 0.05f}, {box.extents.x - inset, 0.05f}),
                 Color(0, 0, 0, 0.2f));
    // The worktop is painted after this outline and covers the upper half of its top line.
    Outline(painter, cabinet, ink);
    const Path top =
        Shapes::RoundedRectangle({box.center.x, hi.y - slab / 2}, {box.extents.x, slab / 2}, 0.06f);
    painter.Fill(top, Color(0.93f, 0.7f, 0.43f));
    ShadeBand(painter, top, Color(0.8f, 0.55f, 0.31f), 0.42f);
    for (int i = 0; i < 3; ++i) {
        // These strokes aren't clipped. The last one ends at 1.4 plus 62% of the width, so the
        // counter must be about 3.7 wide or more to keep it on the worktop.
        const float x = lo.x + 0.5f + static_cast<float>(i) * box.size().x * 0.31f;
        painter.Stroke({{x, hi.y - slab * 0.3f}, {x + 0.9f, hi.y - slab * 0.36f}}, false, 0.018f,
                       Color(0.76f, 0.5f, 0.28f, 0.7f));
    }
    painter.Stroke({{lo.x + 0.12f, hi.y - 0.045f}, {hi.x - 0.12f, hi.y - 0.045f}}, false, 0.03f,
                   Color(1, 0.88f, 0.66f, 0.9f));
    Outline(painter, top, Color(0.34f, 0.2f, 0.1f));
}

}  // namespace platform::art::TablewareArt
