#include "platform/sdl/VectorPainter.h"

#include <algorithm>
#include <cmath>

namespace platform {
using engine::Color;
using engine::Vector2;

namespace {
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c, float orientation) {
    return Cross(b - a, p - a) * orientation >= 0 && Cross(c - b, p - b) * orientation >= 0 &&
           Cross(a - c, p - c) * orientation >= 0;
}

// Corners (indices into `points`) of a simple polygon as triangles, by ear clipping.
std::vector<int> Triangulate(const std::vector<Vector2>& points, float orientation) {
    std::vector<int> triangles;
    const int n = static_cast<int>(points.size());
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
            if (q != a && q != b && q != c &&
                InTriangle(points[static_cast<size_t>(q)], pa, pb, pc, orientation))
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

// Corners closer together than this many target pixels are merged: finer detail cannot show, and small
// shapes (a seed, a crumb) then cost a few triangles instead of dozens.
constexpr float kMinEdge = 1.2f;

// Drops corners too close to their predecessor.
void DropRepeats(std::vector<Vector2>& points, std::vector<Color>& colors) {
    size_t kept = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2 previous = kept ? points[kept - 1] : points.back();
        if ((points[i] - previous).sqrMagnitude() < kMinEdge * kMinEdge && (kept || i + 1 < points.size()))
            continue;
        points[kept] = points[i];
        colors[kept] = colors[i];
        ++kept;
    }
    points.resize(kept);
    colors.resize(kept);
}
}  // namespace

VectorPainter::VectorPainter(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    glowBy_ = software_ ? GlowBy::Picture : GlowBy::Rings;
}

VectorPainter::~VectorPainter() {
    if (glow_) SDL_DestroyTexture(glow_);
}

SDL_Color VectorPainter::ToSdl(Color c) const {
    auto byte = [](float v) { return static_cast<Uint8>(engine::Mathf::Clamp01(v) * 255.f + 0.5f); };
    return {byte(c.r * tint_.r), byte(c.g * tint_.g), byte(c.b * tint_.b), byte(c.a * tint_.a)};
}

int VectorPainter::AddVertex(Vector2 target, Color color) {
    if (texture_) Flush();  // shapes and pictures go out in calls of their own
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

void VectorPainter::Fill(const Path& path, Color color, Edge edge) {
    if (path.size() < 3) return;
    std::vector<Vector2> points;
    points.reserve(path.size());
    for (Vector2 p : path) points.push_back(transform_.Apply(p));
    std::vector<Color> colors(points.size(), color);
    FillTarget(std::move(points), std::move(colors), edge);
}

void VectorPainter::FillShaded(const Path& path, const ColorAt& colorAt, Edge edge) {
    if (path.size() < 3) return;
    std::vector<Vector2> points;
    std::vector<Color> colors;
    points.reserve(path.size());
    colors.reserve(path.size());
    for (Vector2 p : path) {
        points.push_back(transform_.Apply(p));
        colors.push_back(colorAt(p));
    }
    FillTarget(std::move(points), std::move(colors), edge);
}

bool VectorPainter::FillUprightRectangle(const std::vector<Vector2>& p, const std::vector<Color>& c) {
    if (!software_ || p.size() != 4) return false;
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    // Corners in order around an upright rectangle: each edge is horizontal or vertical.
    const bool startsHorizontal =
        same(p[0].y, p[1].y) && same(p[1].x, p[2].x) && same(p[2].y, p[3].y) && same(p[3].x, p[0].x);
    const bool startsVertical =
        same(p[0].x, p[1].x) && same(p[1].y, p[2].y) && same(p[2].x, p[3].x) && same(p[3].y, p[0].y);
    if (!startsHorizontal && !startsVertical) return false;
    const float x0 = std::min({p[0].x, p[1].x, p[2].x}), x1 = std::max({p[0].x, p[1].x, p[2].x});
    const float y0 = std::min({p[0].y, p[1].y, p[2].y}), y1 = std::max({p[0].y, p[1].y, p[2].y});
    // Only flat colours and top-to-bottom gradients go this way: corners at the same height share a colour.
    Color top = c[0], bottom = c[0];
    for (size_t i = 0; i < 4; ++i) (same(p[i].y, y0) ? top : bottom) = c[i];
    for (size_t i = 0; i < 4; ++i)
        if (!(c[i] == (same(p[i].y, y0) ? top : bottom))) return false;
    Flush();
    // Opaque rectangles are plain fills: on a software renderer that is a memset rather than a blend.
    const bool opaque = blend_ == SDL_BLENDMODE_BLEND && top.a * tint_.a >= 1 && bottom.a * tint_.a >= 1;
    SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : blend_);
    // A gradient as bands, each at most about one step of 8-bit colour away from the next.
    const Color tintedTop = Times(top, tint_), tintedBottom = Times(bottom, tint_);
    const Color d = tintedBottom - tintedTop;
    const float steps = std::max({std::fabs(d.r), std::fabs(d.g), std::fabs(d.b), std::fabs(d.a)}) * 255;
    const int bands =
        std::clamp(static_cast<int>(std::ceil(steps)), 1, std::max(1, static_cast<int>((y1 - y0) / 3)));
    for (int b = 0; b < bands; ++b) {
        const float t0 = static_cast<float>(b) / static_cast<float>(bands),
                    t1 = static_cast<float>(b + 1) / static_cast<float>(bands);
        const SDL_Color color = ToSdl(Color::Lerp(top, bottom, bands > 1 ? (t0 + t1) / 2 : 0));
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        // Band edges on whole pixels, so neighbouring bands neither overlap nor leave gaps.
        const float ya = std::round(y0 + (y1 - y0) * t0), yb = std::round(y0 + (y1 - y0) * t1);
        const SDL_FRect band{std::round(x0), ya, std::round(x1) - std::round(x0), yb - ya};
        if (band.w > 0 && band.h > 0) SDL_RenderFillRectF(renderer_, &band);
    }
    return true;
}

void VectorPainter::FillTarget(std::vector<Vector2> points, std::vector<Color> colors, Edge edge) {
    DropRepeats(points, colors);
    if (points.size() < 3) return;
    const float area = Shapes::SignedArea(points);
    if (std::fabs(area) < 1e-4f) return;
    if (FillUprightRectangle(points, colors)) return;
    const float orientation = area > 0 ? 1.f : -1.f;
    const int n = static_cast<int>(points.size());
    const int first = static_cast<int>(vertices_.size());  // the corners' vertices follow in order
    for (int i = 0; i < n; ++i) AddVertex(points[static_cast<size_t>(i)], colors[static_cast<size_t>(i)]);
    if (Shapes::IsConvex(points)) {
        // A fan around the middle: short wedges keep a software rasteriser's boxes small, and never pair
        // up into an upright rectangle, which SDL's software renderer would copy without the blend mode.
        Vector2 middle;
        Color middleColor(0, 0, 0, 0);
        const float share = 1.f / static_cast<float>(points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            middle += points[i] * share;
            middleColor = middleColor + colors[i] * share;
        }
        const int hub = AddVertex(middle, middleColor);
        for (int i = 0; i < n; ++i) indices_.insert(indices_.end(), {hub, first + i, first + (i + 1) % n});
    } else {
        for (int t : Triangulate(points, orientation)) indices_.push_back(first + t);
    }
    if (edge == Edge::Faded && feather_ > 0) Fringe(points, first, colors, orientation);
}

void VectorPainter::Fringe(const std::vector<Vector2>& points, int first, const std::vector<Color>& colors,
                           float orientation) {
    const int n = static_cast<int>(points.size());
    const int outer = static_cast<int>(vertices_.size());
    for (int i = 0; i < n; ++i) {
        const Vector2 prev = points[static_cast<size_t>((i + n - 1) % n)], p = points[static_cast<size_t>(i)],
                      next = points[static_cast<size_t>((i + 1) % n)];
        const Vector2 dIn = (p - prev).normalized(), dOut = (next - p).normalized();
        const Vector2 nIn = Vector2{dIn.y, -dIn.x} * orientation,
                      nOut = Vector2{dOut.y, -dOut.x} * orientation;
        Vector2 normal = (nIn + nOut).normalized();
        const float along = std::max(Vector2::Dot(normal, nOut), 0.5f);
        normal = normal * (feather_ / along);
        Color faded = colors[static_cast<size_t>(i)];
        faded.a = 0;
        AddVertex(p + normal, faded);
    }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        indices_.insert(indices_.end(), {first + i, first + j, outer + j, first + i, outer + j, outer + i});
    }
}

void VectorPainter::Glow(Vector2 centre, float radius, Color color) {
    if (glowBy_ == GlowBy::Rings)
        GlowRings(centre, radius, color);
    else
        GlowPicture(centre, radius, color);
}

void VectorPainter::GlowPicture(Vector2 centre, float radius, Color color) {
    constexpr int kSize = 512;
    if (!glow_) {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!picture) return;
        auto* pixels = static_cast<Uint32*>(picture->pixels);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / (kSize / 2.f) - 1,
                            dy = (static_cast<float>(y) + 0.5f) / (kSize / 2.f) - 1;
                const float k = std::max(0.f, 1 - (dx * dx + dy * dy));
                const auto alpha = static_cast<Uint8>(k * k * 255.f + 0.5f);
                pixels[y * (picture->pitch / 4) + x] = SDL_MapRGBA(picture->format, 255, 255, 255, alpha);
            }
        }
        glow_ = SDL_CreateTextureFromSurface(renderer_, picture);
        SDL_FreeSurface(picture);
        if (!glow_) return;
    }
    Flush();
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureBlendMode(glow_, blend_);
    SDL_SetTextureColorMod(glow_, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(glow_, c.a);
    const Vector2 at = transform_.Apply(centre);
    const float r = radius * transform_.UnitLength();
    const SDL_FRect rect{at.x - r, at.y - r, 2 * r, 2 * r};
    SDL_RenderCopyF(renderer_, glow_, nullptr, &rect);
}

void VectorPainter::GlowRings(Vector2 centre, float radius, Color color) {
    // Rings of vertices whose alpha follows (1 - d²)²: linear in between, the curve stays within a step of
    // 8-bit colour, and the disc leaves out the corners of a square picture.
    constexpr int kRings = 12, kSpokes = 40;
    // The rim, where the glow adds less than half a step of 8-bit colour, is left out.
    const float peak = std::max({color.r * tint_.r, color.g * tint_.g, color.b * tint_.b}) * color.a * tint_.a;
    constexpr float kUnseen = 0.5f / 255;
    if (peak <= kUnseen) return;
    const float reach = std::sqrt(1 - std::sqrt(kUnseen / peak));
    const Vector2 at = transform_.Apply(centre);
    const float r = radius * transform_.UnitLength();
    const int hub = AddVertex(at, color);
    for (int ring = 1; ring <= kRings; ++ring) {
        const float d = reach * static_cast<float>(ring) / kRings;
        const float k = (1 - d * d) * (1 - d * d);
        const Color c(color.r, color.g, color.b, color.a * k);
        const int first = static_cast<int>(vertices_.size());
        for (int i = 0; i < kSpokes; ++i) {
            const float angle = 2 * engine::Mathf::PI * static_cast<float>(i) / kSpokes;
            AddVertex(at + Vector2{std::cos(angle), std::sin(angle)} * (r * d), c);
        }
        for (int i = 0; i < kSpokes; ++i) {
            const int a = first + i, b = first + (i + 1) % kSpokes;
            if (ring == 1) {
                indices_.insert(indices_.end(), {hub, a, b});
            } else {
                const int innerA = a - kSpokes, innerB = b - kSpokes;
                indices_.insert(indices_.end(), {innerA, a, b, innerA, b, innerB});
            }
        }
    }
}

void VectorPainter::Stroke(const Path& path, bool closed, float width, Color color) {
    std::vector<Vector2> p;
    p.reserve(path.size());
    for (Vector2 q : path) {
        const Vector2 t = transform_.Apply(q);
        if (p.empty() || (t - p.back()).sqrMagnitude() > kMinEdge * kMinEdge) p.push_back(t);
    }
    if (closed && p.size() > 2 && (p.front() - p.back()).sqrMagnitude() < kMinEdge * kMinEdge) p.pop_back();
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
    // Without faded edges only the solid band between the middle rows is drawn.
    const int firstRow = feather_ > 0 ? 0 : 1, lastRow = feather_ > 0 ? 3 : 2;
    for (size_t i = 0; i < segments; ++i) {
        const auto& a = rows[i];
        const auto& b = rows[(i + 1) % n];
        for (int k = firstRow; k < lastRow; ++k)
            indices_.insert(indices_.end(), {a[k], b[k], b[k + 1], a[k], b[k + 1], a[k + 1]});
    }
    if (!closed) {
        const float localRadius = half / std::max(transform_.UnitLength(), 1e-6f);
        for (Vector2 end : {path.front(), path.back()}) Fill(Shapes::Circle(end, localRadius, 12), color);
    }
}

bool VectorPainter::CopyUpright(SDL_Texture* texture, const std::array<Vector2, 4>& t,
                                const std::array<Color, 4>& colors, SDL_FRect uv) {
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    // Bottom-left, bottom-right, top-right, top-left as the picture has them, landing unturned and unflipped.
    const bool upright = same(t[0].x, t[3].x) && same(t[1].x, t[2].x) && same(t[0].y, t[1].y) &&
                         same(t[2].y, t[3].y) && t[1].x > t[0].x && t[0].y > t[3].y;
    if (!upright || !(colors[0] == colors[1] && colors[1] == colors[2] && colors[2] == colors[3]))
        return false;
    Flush();
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const SDL_Color c = ToSdl(colors[0]);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const SDL_Rect source{static_cast<int>(std::lround(uv.x * static_cast<float>(w))),
                          static_cast<int>(std::lround(uv.y * static_cast<float>(h))),
                          static_cast<int>(std::lround(uv.w * static_cast<float>(w))),
                          static_cast<int>(std::lround(uv.h * static_cast<float>(h)))};
    const SDL_FRect target{t[3].x, t[3].y, t[1].x - t[3].x, t[1].y - t[3].y};
    SDL_RenderCopyF(renderer_, texture, &source, &target);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void VectorPainter::Texture(SDL_Texture* texture, const std::array<Vector2, 4>& corners,
                            const std::array<Color, 4>& colors, SDL_FRect uv) {
    if (!texture) return;
    std::array<Vector2, 4> target;
    for (size_t i = 0; i < 4; ++i) target[i] = transform_.Apply(corners[i]);
    if (software_ && CopyUpright(texture, target, colors, uv)) return;
    // Quads of one texture (an atlas page holds many pictures) queue up for a single call.
    if (texture_ != texture) {
        Flush();
        texture_ = texture;
    }
    const SDL_FPoint tex[4] = {
        {uv.x, uv.y + uv.h}, {uv.x + uv.w, uv.y + uv.h}, {uv.x + uv.w, uv.y}, {uv.x, uv.y}};
    const int base = static_cast<int>(vertices_.size());
    for (size_t i = 0; i < 4; ++i) vertices_.push_back({{target[i].x, target[i].y}, ToSdl(colors[i]), tex[i]});
    if (!software_) {
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        return;
    }
    // SDL's software renderer takes two triangles over a rectangle for a plain copy and loses a quarter
    // turn doing so; a fan around the middle never looks like one.
    SDL_Vertex middle{};
    for (size_t i = 0; i < 4; ++i) {
        const SDL_Vertex& v = vertices_[static_cast<size_t>(base) + i];
        middle.position = {middle.position.x + v.position.x / 4, middle.position.y + v.position.y / 4};
        middle.tex_coord = {middle.tex_coord.x + v.tex_coord.x / 4, middle.tex_coord.y + v.tex_coord.y / 4};
    }
    middle.color = ToSdl(Color::Lerp(Color::Lerp(colors[0], colors[1], 0.5f), Color::Lerp(colors[2], colors[3], 0.5f), 0.5f));
    vertices_.push_back(middle);
    const int hub = base + 4;
    for (int i = 0; i < 4; ++i) indices_.insert(indices_.end(), {hub, base + i, base + (i + 1) % 4});
}

void VectorPainter::Clear(Color color) {
    Flush();
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void VectorPainter::Flush() {
    if (vertices_.empty()) return;
    // A textured call blends by the texture's own mode (none for an opaque picture); shapes by the painter's.
    SDL_SetRenderDrawBlendMode(renderer_, blend_);
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
    texture_ = nullptr;
}

}  // namespace platform
