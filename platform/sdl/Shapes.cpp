/*
 * Builds and reworks closed outlines stored as lists of points, where the edge from the last point
 * back to the first is implied. The generators list their points counter-clockwise for positive
 * sizes. Clipping rests on ClipHalfPlane: ClipConvex and Inset call it once per edge, each time on
 * the previous result. SignedArea gives them the winding, so they accept convex outlines of either
 * direction.
 */
#include "platform/sdl/Shapes.h"

#include <cmath>

namespace platform::Shapes {
using engine::Vector2;

namespace {
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Counter-clockwise arc from angle a0 to a1 (radians), both ends included.
void AppendArc(Path& out, Vector2 centre, Vector2 radii, float a0, float a1, int segments) {
    for (int i = 0; i <= segments; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)});
    }
}
}  // namespace

Path Rectangle(Vector2 c, Vector2 h) {
    return {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
}

Path RoundedRectangle(Vector2 c, Vector2 h, float radius, int cornerSegments) {
    // The radius is held to the shorter half side, so opposite corners cannot overlap: h = (5, 2)
    // with radius 3 uses 2.
    const float r = std::min({radius, h.x, h.y});
    if (r <= 1e-4f) return Rectangle(c, h);
    const float pi = engine::Mathf::PI;
    Path out;
    AppendArc(out, {c.x + h.x - r, c.y - h.y + r}, {r, r}, -pi / 2, 0, cornerSegments);
    AppendArc(out, {c.x + h.x - r, c.y + h.y - r}, {r, r}, 0, pi / 2, cornerSegments);
    AppendArc(out, {c.x - h.x + r, c.y + h.y - r}, {r, r}, pi / 2, pi, cornerSegments);
    AppendArc(out, {c.x - h.x + r, c.y - h.y + r}, {r, r}, pi, 1.5f * pi, cornerSegments);
    return out;
}

Path Ellipse(Vector2 c, Vector2 radii, int segments) {
    Path out;
    AppendArc(out, c, radii, 0, 2 * engine::Mathf::PI, segments);
    out.pop_back();  // the closing point repeats the first
    return out;
}

Path Circle(Vector2 c, float radius, int segments) {
    return Ellipse(c, {radius, radius}, segments);
}

Path Capsule(Vector2 a, Vector2 b, float radius, int capSegments) {
    const Vector2 d = b - a;
    const float angle = std::atan2(d.y, d.x), pi = engine::Mathf::PI;
    Path out;
    // Half a turn around b, then half a turn around a; the straight sides are the edges joining
    // the two arcs. When a equals b the angle is 0 and the result is a circle.
    AppendArc(out, b, {radius, radius}, angle - pi / 2, angle + pi / 2, capSegments);
    AppendArc(out, a, {radius, radius}, angle + pi / 2, angle + 1.5f * pi, capSegments);
    return out;
}

Path Star(Vector2 c, float outer, float inner) {
    Path out;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top and goes 36 degrees per point, with tips at even i and notches at odd
        // i.
        const float a = engine::Mathf::PI / 2 + static_cast<float>(i) * engine::Mathf::PI / 5;
        const float r = i % 2 == 0 ? outer : inner;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}

// Keeps the part where Dot(normal, p) <= limit. The result is a single path, so a concave subject
// cut into several pieces has them joined along the cutting line.
Path ClipHalfPlane(const Path& subject, Vector2 normal, float limit) {
    Path out;
    const size_t n = subject.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = subject[i], b = subject[(i + 1) % n];
        const float da = Vector2::Dot(normal, a) - limit, db = Vector2::Dot(normal, b) - limit;
        if (da <= 0) out.push_back(a);
        // Strict comparisons, because a point exactly on the line was already kept above and would
        // be added twice. With da = -1 and db = 3 the crossing lies at -1 / -4, a quarter of the
        // way from a to b.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

Path ClipConvex(const Path& subject, const Path& clip) {
    const float orientation = SignedArea(clip) >= 0 ? 1.f : -1.f;
    Path out = subject;
    for (size_t i = 0; i < clip.size() && !out.empty(); ++i) {
        const Vector2 a = clip[i], b = clip[(i + 1) % clip.size()];
        const Vector2 d = b - a;
        // For a counter-clockwise edge running right, d = (1, 0) gives (0, -1), which points out
        // of the shape; orientation flips it for clockwise paths. The length does not matter here,
        // since the limit is scaled by the same vector.
        const Vector2 outward = Vector2{d.y, -d.x} * orientation;
        out = ClipHalfPlane(out, outward, Vector2::Dot(outward, a));
    }
    return out;
}

Path Inset(const Path& convex, float distance) {
    // Every edge's half plane, moved inward: what is left is the inset shape.
    const float orientation = SignedArea(convex) >= 0 ? 1.f : -1.f;
    const engine::Bounds box = Extent(convex);
    // The start box is one unit larger on each side, so its own edges lie outside the shape and
    // the half planes decide the result.
    Path out = Rectangle(box.center, box.extents + Vector2{1, 1});
    const size_t n = convex.size();
    for (size_t i = 0; i < n && !out.empty(); ++i) {
        const Vector2 a = convex[i], d = convex[(i + 1) % n] - a;
        // Repeated points make an edge without a direction. RoundedRectangle produces them when
        // its radius equals a half side.
        if (d.sqrMagnitude() < 1e-12f) continue;
        const Vector2 outward = Vector2{d.y, -d.x}.normalized() * orientation;
        // The normal must have length 1 here, because distance is subtracted in path units.
        out = ClipHalfPlane(out, outward, Vector2::Dot(outward, a) - distance);
    }
    // A 10 × 4 rectangle inset by 1 leaves 8 × 2; inset by 2 it shrinks to a line without area,
    // which is returned as an empty path.
    return std::fabs(SignedArea(out)) > 1e-8f ? out : Path{};
}

Path RoundCorners(const Path& path, float radius, int segments) {
    const size_t n = path.size();
    if (n < 3 || radius <= 0) return path;
    Path out;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 prev = path[(i + n - 1) % n], p = path[i], next = path[(i + 1) % n];
        const float lenIn = Vector2::Distance(prev, p), lenOut = Vector2::Distance(p, next);
        // Never eat more than a third of either edge, so neighbouring arcs do not meet.
        const float cut = std::min({radius, lenIn / 3, lenOut / 3});
        // Also catches edges of zero length, which would otherwise be divided by below.
        if (cut <= 1e-5f) {
            out.push_back(p);
            continue;
        }
        const Vector2 from = p + (prev - p) * (cut / lenIn), to = p + (next - p) * (cut / lenOut);
        // A quadratic curve with the corner as its control point: tangent to both edges at its ends.
        for (int s = 0; s <= segments; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(segments);
            // The weights add up to 1; halfway they are 1/4, 1/2 and 1/4, so the curve passes
            // inside the corner.
            out.push_back(from * ((1 - t) * (1 - t)) + p * (2 * t * (1 - t)) + to * (t * t));
        }
    }
    return out;
}

// Positive for counter-clockwise paths, negative for clockwise ones. The corners (0,0), (2,0),
// (2,1), (0,1) add up to 4, so the area is 2.
float SignedArea(const Path& path) {
    float twice = 0;
    for (size_t i = 0, n = path.size(); i < n; ++i) twice += Cross(path[i], path[(i + 1) % n]);
    return twice / 2;
}

bool IsConvex(const Path& path) {
    const size_t n = path.size();
    if (n < 4) return n == 3;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const float c = Cross(path[(i + 1) % n] - path[i], path[(i + 2) % n] - path[(i + 1) % n]);
        // Points along a straight edge and repeated points turn neither way, so they do not decide
        // the sign.
        if (std::fabs(c) < 1e-9f) continue;
        const int s = c > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

engine::Bounds Extent(const Path& path) {
    if (path.empty()) return {};
    // Starting from the first point rather than zero keeps the origin out of the box of a path
    // that lies away from it.
    Vector2 lo = path[0], hi = path[0];
    for (Vector2 p : path) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return engine::Bounds::FromMinMax(lo, hi);
}

}  // namespace platform::Shapes
