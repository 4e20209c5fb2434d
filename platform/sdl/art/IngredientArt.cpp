/*
 * Paints each sandwich part as a stack of layers: drop shadow, base fill, inner details and
 * finally a dark outline. The drawing functions share one pattern: FrameOf measures the outline,
 * Soft gives the silhouette that is filled and stroked, and inset copies of the outline hold the
 * details. Those insets are often used as clip regions for FillInside or ClipConvex, so the
 * outlines are expected to be convex. Details are placed as fractions of the half size, with
 * absolute caps on some widths so that large parts don't get coarse. The result depends only on
 * the outline, so repeated calls draw the same picture.
 */
#include "platform/sdl/art/IngredientArt.h"

#include <cmath>

#include "platform/sdl/art/CartoonStyle.h"

namespace platform::art::IngredientArt {
using engine::Color;
using engine::Vector2;
using namespace CartoonStyle;

namespace {
// A fixed scatter, so every slice of a kind looks the same and nothing flickers between frames.
constexpr Vector2 kScatter[] = {{-0.78f, 0.3f}, {-0.52f, -0.35f}, {-0.27f, 0.45f}, {-0.05f, -0.1f},
                                {0.18f, 0.38f}, {0.4f, -0.4f},    {0.62f, 0.22f},  {0.82f, -0.2f}};

// `half` holds half the width and height, so `centre` plus or minus `half` gives the box's edges.
struct Frame {
    Vector2 centre, half;  // of the outline's box
};

Frame FrameOf(const Path& outline) {
    const engine::Bounds b = Shapes::Extent(outline);
    return {b.center, b.extents};
}

// Softens the corners by a hair; the silhouette stays the collider's to within a pixel.
Path Soft(const Path& outline) {
    // This rounded copy is for filling and stroking; the insets below start from the original
    // outline instead.
    return Shapes::RoundCorners(outline, 0.03f);
}

// The outline pulled in by `distance`, or by less on thin parts so something always remains.
Path Ring(const Path& outline, float distance, const Frame& f) {
    // The cap looks at the height alone, which suits parts that are wider than tall. With a half
    // height of 0.05, a distance of 0.06 is cut to 0.04, leaving a strip 0.02 high.
    return Shapes::Inset(outline, std::min(distance, f.half.y * 0.8f));
}

// A wavy strip across the part, between y0 and y1 with the given swell.
Path Wave(float x0, float x1, float yMid, float thickness, float swell, float phase) {
    // Builds the strip as two rows of 25 points, one above and one below a sine curve. The sine
    // takes local x rather than the step number, so a longer strip shows more waves, not wider
    // ones.
    Path top, bottom;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const float x = x0 + (x1 - x0) * static_cast<float>(i) / steps;
        const float y = yMid + swell * std::sin(x * 7.5f + phase);
        // Runs from 0 at the ends to 1 in the middle, so the strip closes to a point at both ends
        // and `thickness` is reached only halfway.
        const float taper = std::sin(engine::Mathf::PI * static_cast<float>(i) / steps);
        top.push_back({x, y + thickness * 0.5f * taper});
        bottom.push_back({x, y - thickness * 0.5f * taper});
    }
    // The lower row is added backwards so the points run once round the strip; in forward order
    // the path would cross itself.
    top.insert(top.end(), bottom.rbegin(), bottom.rend());
    return top;
}
}  // namespace

void Bread(VectorPainter& painter, const Path& outline) {
    const Frame f = FrameOf(outline);
    const Path shape = Soft(outline);
    DropShadow(painter, shape);
    painter.Fill(shape, Color(0.86f, 0.5f, 0.14f), VectorPainter::Edge::Sharp);
    ShadeBand(painter, shape, Color(0.68f, 0.34f, 0.08f), 0.32f);

    // The crumb, under a crust that is thicker on top where the loaf was baked.
    const float side = std::min(0.06f, f.half.y * 0.3f);
    // The top crust is up to 0.11 thick against 0.06 elsewhere. With a half height of 0.3 the caps
    // apply and the crumb ends 0.19 above the centre; with 0.1 the crusts shrink to 0.05 and 0.03.
    const float top = f.centre.y + f.half.y - std::min(0.11f, f.half.y * 0.5f);
    const Path crumb =
        Shapes::RoundCorners(Shapes::ClipHalfPlane(Ring(outline, side, f), {0, 1}, top), 0.07f, 3);
    painter.FillVertical(crumb, Color(1, 0.9f, 0.64f), Color(0.97f, 0.79f, 0.5f));
    // A deeper inset than the crumb's own, so the pores keep clear of the crust at the sides and
    // bottom. `side` is at most 0.3 of the half height, so 1.6 times it stays below Ring's cap of
    // 0.8.
    const Path crumbLimit = Ring(outline, side * 1.6f, f);
    for (int i = 0; i < 5; ++i) {
        const Vector2 s = kScatter[i * 2 % 8];
        const Vector2 c =
            f.centre + Vector2{s.x * (f.half.x - side * 2), s.y * f.half.y * 0.35f - f.half.y * 0.1f};
        FillInside(painter, Shapes::Ellipse(c, {0.05f, 0.018f}, 12), crumbLimit, Color(0.93f, 0.78f, 0.52f));
    }
    // The baked top catches the light.
    const float y = (top + f.centre.y + f.half.y) / 2;
    // The streak runs along the middle of the top crust, and its width is 0.3 of that crust, so it
    // thins along with it.
    painter.Stroke({{f.centre.x - f.half.x * 0.62f, y}, {f.centre.x + f.half.x * 0.2f, y}}, false,
                   (f.centre.y + f.half.y - top) * 0.3f, Color(1, 0.8f, 0.48f, 0.9f));
    Outline(painter, shape, Color(0.38f, 0.2f, 0.06f));
}

void Cheese(VectorPainter& painter, const Path& outline) {
    const Frame f = FrameOf(outline);
    const Path shape = Soft(outline);
    DropShadow(painter, shape);
    painter.Fill(shape, Color(1, 0.82f, 0.25f), VectorPainter::Edge::Sharp);
    ShadeBand(painter, shape, Color(0.96f, 0.66f, 0.12f), 0.36f);
    const Path inside = Ring(outline, 0.018f, f);
    const float ry = f.half.y * 0.34f;
    for (int i = 0; i < 6; ++i) {
        // Uses entries 1 to 6 of the eight, and only their x. The y alternates between 0.26 above
        // and 0.22 below the centre, in units of the half height, to spread the holes over two
        // rows.
        const Vector2 s = kScatter[i + 1];
        const Vector2 c = f.centre + Vector2{s.x * f.half.x * 0.92f, (i % 2 ? -0.22f : 0.26f) * f.half.y};
        // Widths cycle through 1.4, 1.7 and 2 times the height, so neighbouring holes differ.
        const Vector2 r{ry * (1.4f + 0.3f * static_cast<float>(i % 3)), ry};
        // The lighter ellipse that follows is 0.7 of this size and sits 0.3 `ry` lower. As 0.3 +
        // 0.7 = 1, the two meet at the bottom and the dark colour shows as a crescent above.
        FillInside(painter, Shapes::Ellipse(c, r, 14), inside, Color(0.88f, 0.56f, 0.08f));
        // The lit lower wall of the hole.
        FillInside(painter, Shapes::Ellipse(c - Vector2{0, ry * 0.3f}, r * 0.7f, 12), inside,
                   Color(0.97f, 0.7f, 0.16f));
    }
    Gloss(painter, shape, 0.5f);
    Outline(painter, shape, Color(0.55f, 0.32f, 0.04f));
}

void Egg(VectorPainter& painter, const Path& outline) {
    const Frame f = FrameOf(outline);
    const Path shape = Soft(outline);
    DropShadow(painter, shape);
    painter.Fill(shape, Color(1, 0.99f, 0.95f), VectorPainter::Edge::Sharp);
    ShadeBand(painter, shape, Color(0.9f, 0.88f, 0.82f), 0.3f);
    // Drawn before the yolk so that the yolk covers it: the gloss dot is centred at 42% of the
    // width, while the yolk begins at about 36%.
    Gloss(painter, shape, 0.7f);
    // The yolk sits a little off centre and domes up to the top of the white.
    const Path inside = Ring(outline, 0.02f, f);
    const Vector2 c = f.centre + Vector2{f.half.x * 0.08f, f.half.y * 0.05f};
    // The yolk reaches 0.05 + 0.78 = 0.83 of the half height above the centre; the clip trims it
    // where a thin or sloping white would let it through.
    const Path yolk = Shapes::ClipConvex(Shapes::Ellipse(c, {f.half.x * 0.36f, f.half.y * 0.78f}), inside);
    painter.Fill(yolk, Color(1, 0.7f, 0.1f));
    ShadeBand(painter, yolk, Color(0.95f, 0.52f, 0.04f), 0.35f);
    FillInside(painter,
               Shapes::Ellipse(c + Vector2{-f.half.x * 0.14f, f.half.y * 0.28f}, {0.07f, 0.035f}, 12), inside,
               Color(1, 0.95f, 0.75f, 0.9f));
    Outline(painter, yolk, Color(0.78f, 0.38f, 0.02f), kOutlineWidth * 0.6f);
    Outline(painter, shape, Color(0.45f, 0.4f, 0.32f));
}

void Meat(VectorPainter& painter, const Path& outline) {
    const Frame f = FrameOf(outline);
    const Path shape = Soft(outline);
    DropShadow(painter, shape);
    painter.Fill(shape, Color(0.72f, 0.36f, 0.3f), VectorPainter::Edge::Sharp);
    // The base colour stays visible as a 0.05 rim around this inset, which then takes the band and
    // gloss in place of the full shape.
    const Path inner = Shapes::RoundCorners(Ring(outline, 0.05f, f), 0.05f, 4);
    painter.Fill(inner, Color(0.96f, 0.58f, 0.6f));
    ShadeBand(painter, inner, Color(0.87f, 0.45f, 0.5f), 0.38f);
    // Fat marbling: pale wavy streaks that stay clear of the cooked rim.
    const Path within = Ring(outline, 0.07f, f);
    const float x0 = f.centre.x - f.half.x * 0.82f, x1 = f.centre.x + f.half.x * 0.78f;
    // The two streaks overlap in x but cannot touch. In half heights, the upper one dips to 0.22 -
    // 0.12 - 0.12 = -0.02 at the lowest, and the other rises to -0.22 + 0.1 + 0.09 = -0.03 at the
    // highest. Changing a swell or thickness can use up that margin.
    FillInside(painter,
               Wave(x0, x1 - f.half.x * 0.3f, f.centre.y + f.half.y * 0.22f, f.half.y * 0.24f,
                    f.half.y * 0.12f, 0.3f),
               within, Color(1, 0.87f, 0.87f, 0.95f));
    FillInside(painter,
               Wave(x0 + f.half.x * 0.5f, x1, f.centre.y - f.half.y * 0.22f, f.half.y * 0.18f,
                    f.half.y * 0.1f, 2.1f),
               within, Color(1, 0.82f, 0.83f, 0.9f));
    Gloss(painter, inner, 0.4f);
    Outline(painter, shape, Color(0.42f, 0.15f, 0.14f));
}

void Avocado(VectorPainter& painter, const Path& outline) {
    const Frame f = FrameOf(outline);
    const Path shape = Soft(outline);
    DropShadow(painter, shape);
    painter.Fill(shape, Color(0.2f, 0.38f, 0.12f), VectorPainter::Edge::Sharp);
    painter.Fill(Ring(outline, 0.035f, f), Color(0.55f, 0.74f, 0.22f));
    // Three nested fills make the skin, the green layer and the pale flesh. On a half height below
    // about 0.044 Ring caps both insets alike, and the flesh then covers the green.
    const Path flesh = Ring(outline, 0.07f, f);
    painter.FillVertical(flesh, Color(0.95f, 0.96f, 0.6f), Color(0.8f, 0.88f, 0.42f));
    const Vector2 c = f.centre + Vector2{f.half.x * 0.05f, 0};
    // Clipping one convex shape by another leaves a convex one, so the pit can in turn limit its
    // own highlight.
    const Path pit = Shapes::ClipConvex(Shapes::Ellipse(c, {f.half.x * 0.2f, f.half.y * 0.7f}), flesh);
    painter.Fill(pit, Color(0.6f, 0.36f, 0.16f));
    ShadeBand(painter, pit, Color(0.46f, 0.26f, 0.1f), 0.4f);
    FillInside(painter,
               Shapes::Ellipse(c + Vector2{-f.half.x * 0.07f, f.half.y * 0.22f}, {0.05f, 0.025f}, 10), pit,
               Color(1, 0.85f, 0.7f, 0.75f));
    Outline(painter, pit, Color(0.34f, 0.18f, 0.06f), kOutlineWidth * 0.6f);
    Gloss(painter, shape, 0.35f);
    Outline(painter, shape, Color(0.1f, 0.22f, 0.05f));
}

void Lettuce(VectorPainter& painter, const Path& outline) {
    const Frame f = FrameOf(outline);
    const Path shape = Soft(outline);
    DropShadow(painter, shape);
    painter.Fill(shape, Color(0.27f, 0.56f, 0.14f), VectorPainter::Edge::Sharp);
    // The ruffled leaf: a light body whose top and bottom edges billow, inside the darker frill.
    const int steps = 64;
    const float x0 = f.centre.x - f.half.x * 0.94f, x1 = f.centre.x + f.half.x * 0.94f;
    // Half the leaf's height at x, between 0.08 and 0.7 of the part's half height. The absolute
    // sine makes round humps with sharp notches, about 0.45 units apart, and the 0.08 keeps the
    // two edges from meeting at a notch.
    auto edge = [&](float x, float phase) { return 0.08f + 0.62f * std::fabs(std::sin(x * 7.f + phase)); };
    Path leaf;
    // The bottom edge runs left to right and the top edge back again, giving one closed loop of
    // 130 points. The differing phases keep the edges from mirroring each other.
    for (int i = 0; i <= steps; ++i) {
        const float x = x0 + (x1 - x0) * static_cast<float>(i) / steps;
        leaf.push_back({x, f.centre.y - f.half.y * edge(x, 0.9f)});
    }
    for (int i = steps; i >= 0; --i) {
        const float x = x0 + (x1 - x0) * static_cast<float>(i) / steps;
        leaf.push_back({x, f.centre.y + f.half.y * edge(x, 0)});
    }
    // The leaf is concave, so it has to be the shape being clipped and the ring the clip region,
    // not the other way round.
    const Path body = Shapes::ClipConvex(leaf, Ring(outline, 0.015f, f));
    painter.Fill(body, Color(0.58f, 0.84f, 0.3f));
    ShadeBand(painter, body, Color(0.48f, 0.75f, 0.24f), 0.35f);
    // The vein and its branches.
    const Color vein(0.88f, 0.97f, 0.68f);
    // On thin slices the vein narrows to 0.22 of the half height: 0.022 for a half height of 0.1.
    const float veinWidth = std::min(0.026f, f.half.y * 0.22f);
    painter.Stroke(
        {{x0 + 0.08f, f.centre.y}, {f.centre.x, f.centre.y + f.half.y * 0.08f}, {x1 - 0.08f, f.centre.y}},
        false, veinWidth, vein);
    // Six branches start at the inner sevenths of the leaf, leaning up for odd and down for even
    // steps; 0 and 7 are left out because they are the leaf's tips.
    for (int i = 1; i < 7; ++i) {
        const float x = x0 + (x1 - x0) * static_cast<float>(i) / 7;
        const float dir = i % 2 ? 1.f : -1.f;
        painter.Stroke({{x, f.centre.y}, {x + 0.08f, f.centre.y + dir * f.half.y * 0.4f}}, false,
                       veinWidth * 0.6f, vein);
    }
    Outline(painter, shape, Color(0.1f, 0.3f, 0.06f));
}

void Onion(VectorPainter& painter, const Path& outline) {
    const Frame f = FrameOf(outline);
    const Path shape = Soft(outline);
    DropShadow(painter, shape);
    const Color rings[] = {Color(0.58f, 0.25f, 0.56f), Color(0.98f, 0.92f, 0.98f), Color(0.78f, 0.52f, 0.8f),
                           Color(1, 0.96f, 1), Color(0.87f, 0.74f, 0.9f)};
    // Dividing by 5.2 leaves room for the innermost of the four insets, which takes 4 / 5.2, or
    // about 0.77, of the half height.
    const float depth = f.half.y / 5.2f;
    painter.Fill(shape, rings[0], VectorPainter::Edge::Sharp);
    for (int i = 1; i < 5; ++i) {
        // Works from the outside in, each fill covering all but a thin rim of the one before. It
        // calls Inset directly, so unlike Ring it can get an empty path.
        const Path ring = Shapes::Inset(outline, depth * static_cast<float>(i));
        // Once one inset is empty the deeper ones would be too.
        if (ring.empty()) break;
        painter.Fill(ring, rings[i]);
    }
    // The band is mostly transparent so the rings stay visible through it.
    ShadeBand(painter, shape, Color(0.3f, 0.1f, 0.3f, 0.22f), 0.32f);
    Gloss(painter, shape, 0.55f);
    Outline(painter, shape, Color(0.32f, 0.1f, 0.32f));
}

void Tomato(VectorPainter& painter, const Path& outline) {
    const Frame f = FrameOf(outline);
    const Path shape = Soft(outline);
    DropShadow(painter, shape);
    painter.Fill(shape, Color(0.8f, 0.1f, 0.08f), VectorPainter::Edge::Sharp);
    const Path flesh = Ring(outline, 0.035f, f);
    painter.Fill(flesh, Color(0.93f, 0.24f, 0.18f));
    ShadeBand(painter, flesh, Color(0.85f, 0.17f, 0.13f), 0.35f);
    // Four seed chambers in jelly, divided by walls of flesh.
    const Path within = Ring(outline, 0.06f, f);
    for (int i = 0; i < 4; ++i) {
        // Chamber centres fall at -0.66, -0.22, 0.22 and 0.66 of the half width. They are 0.44
        // apart and 0.36 wide, which leaves walls of 0.08 between them.
        const float u = -0.66f + 0.44f * static_cast<float>(i);
        const Vector2 c = f.centre + Vector2{u * f.half.x, 0};
        const Vector2 r{f.half.x * 0.18f, f.half.y * 0.52f};
        FillInside(painter, Shapes::Ellipse(c, r, 18), within, Color(0.98f, 0.4f, 0.3f));
        // Three seeds in each chamber, the middle one higher than its neighbours. Their height is
        // capped at 0.3 of the chamber's half height so they still fit in a thin slice.
        for (int s = -1; s <= 1; ++s) {
            const Vector2 seed =
                c + Vector2{static_cast<float>(s) * r.x * 0.5f, (s == 0 ? 0.25f : -0.2f) * r.y};
            FillInside(painter, Shapes::Ellipse(seed, {0.028f, std::min(0.018f, r.y * 0.3f)}, 10), within,
                       Color(1, 0.88f, 0.5f));
        }
    }
    Gloss(painter, shape, 0.55f);
    Outline(painter, shape, Color(0.45f, 0.05f, 0.04f));
}

}  // namespace platform::art::IngredientArt
