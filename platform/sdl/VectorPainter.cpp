#include "platform/sdl/VectorPainter.h"

#include <cmath>

namespace platform {
using engine::Color;
using engine::Vector2;

namespace {
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c, float orientation) {
    return Cross(b - a, p - a) * orientation >= 0 && Cross(c - b, p - b) * orientation >= 0 &&
           Cross(a - c, p - c) * orientation >= 0;
}

// Corners (indices into `points`) as triangles. A fan for convex outlines, ear clipping for the rest.
std::vector<int> Triangulate(const std::vector<Vector2>& points, float orientation) {
    std::vector<int> triangles;
    const int n = static_cast<int>(points.size());
    if (Shapes::IsConvex(points)) {
        for (int i = 1; i + 1 < n; ++i) triangles.insert(triangles.end(), {0, i, i + 1});
        return triangles;
    }
    std::vector<int> left(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) left[static_cast<size_t>(i)] = i;
    size_t i = 0, misses = 0;
    while (left.size() > 3) {
        const size_t m = left.size();
        const int a = left[(i + m - 1) % m], b = left[i % m], c = left[(i + 1) % m];
        const Vector2 pa = points[static_cast<size_t>(a)], pb = points[static_cast<size_t>(b)],
                      pc = points[static_cast<size_t>(c)];
        bool ear = Cross(pb - pa, pc - pb) * orientation > 0;
        for (size_t k = 0; ear && k < m; ++k) {
            const int q = left[k];
            if (q != a && q != b && q != c && InTriangle(points[static_cast<size_t>(q)], pa, pb, pc, orientation))
                ear = false;
        }
        // A path that folds over itself has no ear left somewhere; cutting anyway beats stopping.
        if (ear || misses > m) {
            triangles.insert(triangles.end(), {a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i % m));
            misses = 0;
        } else {
            ++i;
            ++misses;
        }
        i %= left.size();
    }
    triangles.insert(triangles.end(), {left[0], left[1], left[2]});
    return triangles;
}

// Drops corners that repeat their predecessor, which would give edges with no direction.
void DropRepeats(std::vector<Vector2>& points, std::vector<Color>& colors) {
    size_t kept = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2 previous = kept ? points[kept - 1] : points.back();
        if ((points[i] - previous).sqrMagnitude() < 1e-6f && (kept || i + 1 < points.size())) continue;
        points[kept] = points[i];
        colors[kept] = colors[i];
        ++kept;
    }
    points.resize(kept);
    colors.resize(kept);
}
}  // namespace

VectorPainter::~VectorPainter() {
    if (white_) SDL_DestroyTexture(white_);
}

SDL_Color VectorPainter::ToSdl(Color c) const {
    auto byte = [](float v) { return static_cast<Uint8>(engine::Mathf::Clamp01(v) * 255.f + 0.5f); };
    return {byte(c.r * tint_.r), byte(c.g * tint_.g), byte(c.b * tint_.b), byte(c.a * tint_.a)};
}

int VectorPainter::AddVertex(Vector2 target, Color color) {
    vertices_.push_back({{target.x, target.y}, ToSdl(color), {0, 0}});
    return static_cast<int>(vertices_.size()) - 1;
}

void VectorPainter::SetBlendMode(SDL_BlendMode mode) {
    if (mode == blend_) return;
    Flush();
    blend_ = mode;
}

void VectorPainter::SetClip(const SDL_Rect* rect) {
    Flush();
    SDL_RenderSetClipRect(renderer_, rect);
}

void VectorPainter::Fill(const Path& path, Color color) {
    FillShaded(path, [color](Vector2) { return color; });
}

void VectorPainter::FillVertical(const Path& path, Color top, Color bottom) {
    const engine::Bounds box = Shapes::Extent(path);
    const float y0 = box.min().y, height = std::max(box.size().y, 1e-6f);
    FillShaded(path, [=](Vector2 p) { return Color::Lerp(bottom, top, (p.y - y0) / height); });
}

void VectorPainter::FillShaded(const Path& path, const ColorAt& colorAt) {
    if (path.size() < 3) return;
    std::vector<Vector2> points;
    std::vector<Color> colors;
    points.reserve(path.size());
    colors.reserve(path.size());
    for (Vector2 p : path) {
        points.push_back(transform_.Apply(p));
        colors.push_back(colorAt(p));
    }
    FillTarget(points, colors);
}

void VectorPainter::FillTarget(const std::vector<Vector2>& target, const std::vector<Color>& targetColors) {
    std::vector<Vector2> points = target;
    std::vector<Color> colors = targetColors;
    DropRepeats(points, colors);
    if (points.size() < 3) return;
    const float area = Shapes::SignedArea(points);
    if (std::fabs(area) < 1e-4f) return;
    const float orientation = area > 0 ? 1.f : -1.f;
    std::vector<int> corners(points.size());
    for (size_t i = 0; i < points.size(); ++i) corners[i] = AddVertex(points[i], colors[i]);
    if (blend_ != SDL_BLENDMODE_BLEND && Shapes::IsConvex(points)) {
        // SDL's software renderer turns two triangles that make an upright rectangle into a rectangle
        // copy, which loses additive and multiplying blends; a fan around the middle never pairs up so.
        Vector2 middle;
        Color middleColor(0, 0, 0, 0);
        for (size_t i = 0; i < points.size(); ++i) {
            middle += points[i] / static_cast<float>(points.size());
            middleColor = middleColor + colors[i] * (1.f / static_cast<float>(points.size()));
        }
        const int hub = AddVertex(middle, middleColor);
        for (size_t i = 0; i < corners.size(); ++i)
            indices_.insert(indices_.end(), {hub, corners[i], corners[(i + 1) % corners.size()]});
    } else {
        for (int t : Triangulate(points, orientation)) indices_.push_back(corners[static_cast<size_t>(t)]);
    }
    Fringe(points, corners, colors, orientation);
}

void VectorPainter::Fringe(const std::vector<Vector2>& points, const std::vector<int>& corners,
                           const std::vector<Color>& colors, float orientation) {
    const size_t n = points.size();
    std::vector<int> outer(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 prev = points[(i + n - 1) % n], p = points[i], next = points[(i + 1) % n];
        const Vector2 dIn = (p - prev).normalized(), dOut = (next - p).normalized();
        const Vector2 nIn = Vector2{dIn.y, -dIn.x} * orientation, nOut = Vector2{dOut.y, -dOut.x} * orientation;
        Vector2 normal = (nIn + nOut).normalized();
        const float along = std::max(Vector2::Dot(normal, nOut), 0.5f);
        normal = normal * (feather_ / along);
        Color faded = colors[i];
        faded.a = 0;
        outer[i] = AddVertex(p + normal, faded);
    }
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        indices_.insert(indices_.end(), {corners[i], corners[j], outer[j], corners[i], outer[j], outer[i]});
    }
}

void VectorPainter::FillRadial(Vector2 centre, float radius, const std::function<Color(float)>& colorAt,
                               int rings) {
    const float pixels = radius * transform_.UnitLength();
    const int segments = std::clamp(static_cast<int>(pixels * 0.5f), 12, 64);
    const Vector2 c = transform_.Apply(centre);
    const int hub = AddVertex(c, colorAt(0));
    std::vector<int> previous(static_cast<size_t>(segments), hub);
    for (int r = 1; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        const Color color = colorAt(t);
        std::vector<int> ring(static_cast<size_t>(segments));
        for (int s = 0; s < segments; ++s) {
            const float a = 2 * engine::Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            ring[static_cast<size_t>(s)] =
                AddVertex(transform_.Apply(centre + Vector2{std::cos(a), std::sin(a)} * (radius * t)), color);
        }
        for (size_t s = 0; s < ring.size(); ++s) {
            const size_t u = (s + 1) % ring.size();
            if (r == 1) {
                indices_.insert(indices_.end(), {hub, ring[s], ring[u]});
            } else {
                indices_.insert(indices_.end(), {previous[s], ring[s], ring[u], previous[s], ring[u], previous[u]});
            }
        }
        previous = std::move(ring);
    }
}

void VectorPainter::Stroke(const Path& path, bool closed, float width, Color color) {
    std::vector<Vector2> p;
    p.reserve(path.size());
    for (Vector2 q : path) {
        const Vector2 t = transform_.Apply(q);
        if (p.empty() || (t - p.back()).sqrMagnitude() > 1e-6f) p.push_back(t);
    }
    if (closed && p.size() > 2 && (p.front() - p.back()).sqrMagnitude() < 1e-6f) p.pop_back();
    const size_t n = p.size();
    if (n < 2) return;
    const float half = std::max(width * transform_.UnitLength(), 1.f) / 2;
    Color faded = color;
    faded.a = 0;

    // Four rows along the line: faded, solid, solid, faded; a mitre at each corner keeps them joined.
    std::vector<std::array<int, 4>> rows(n);
    for (size_t i = 0; i < n; ++i) {
        const bool hasIn = closed || i > 0, hasOut = closed || i + 1 < n;
        const Vector2 dIn = hasIn ? (p[i] - p[(i + n - 1) % n]).normalized() : Vector2{};
        const Vector2 dOut = hasOut ? (p[(i + 1) % n] - p[i]).normalized() : Vector2{};
        const Vector2 nIn{-dIn.y, dIn.x}, nOut{-dOut.y, dOut.x};
        Vector2 normal = (hasIn && hasOut) ? (nIn + nOut).normalized() : (hasIn ? nIn : nOut);
        if (normal.sqrMagnitude() < 0.5f) normal = hasOut ? nOut : nIn;  // a full turn back
        const float along = std::max(Vector2::Dot(normal, hasOut ? nOut : nIn), 0.35f);
        const float core = half / along, edge = (half + feather_) / along;
        rows[i] = {AddVertex(p[i] + normal * edge, faded), AddVertex(p[i] + normal * core, color),
                   AddVertex(p[i] - normal * core, color), AddVertex(p[i] - normal * edge, faded)};
    }
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const auto& a = rows[i];
        const auto& b = rows[(i + 1) % n];
        for (int k = 0; k < 3; ++k)
            indices_.insert(indices_.end(), {a[k], b[k], b[k + 1], a[k], b[k + 1], a[k + 1]});
    }
    if (!closed) {
        const float localRadius = half / std::max(transform_.UnitLength(), 1e-6f);
        for (Vector2 end : {path.front(), path.back()}) Fill(Shapes::Circle(end, localRadius, 12), color);
    }
}

void VectorPainter::Texture(SDL_Texture* texture, const std::array<Vector2, 4>& corners,
                            const std::array<Color, 4>& colors, SDL_FRect uv) {
    if (!texture) return;
    Flush();
    const SDL_FPoint tex[4] = {{uv.x, uv.y + uv.h}, {uv.x + uv.w, uv.y + uv.h}, {uv.x + uv.w, uv.y}, {uv.x, uv.y}};
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 t = transform_.Apply(corners[static_cast<size_t>(i)]);
        quad[i] = {{t.x, t.y}, ToSdl(colors[static_cast<size_t>(i)]), tex[i]};
    }
    const int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, quad, 4, order, 6);
}

void VectorPainter::Flush() {
    if (vertices_.empty()) return;
    SDL_Texture* texture = nullptr;
    if (blend_ != SDL_BLENDMODE_BLEND) {
        if (!white_) {
            white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
            const Uint32 pixel = 0xFFFFFFFF;
            if (white_) SDL_UpdateTexture(white_, nullptr, &pixel, 4);
        }
        texture = white_;
        if (texture) SDL_SetTextureBlendMode(texture, blend_);
        for (SDL_Vertex& v : vertices_) v.tex_coord = {0.5f, 0.5f};
    }
    SDL_SetRenderDrawBlendMode(renderer_, blend_);
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

}  // namespace platform
