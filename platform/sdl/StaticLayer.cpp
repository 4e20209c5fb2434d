#include "platform/sdl/StaticLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"

namespace platform {
using engine::Color;
using engine::Vector2;

namespace {
// A piece must have landed just so for this many frames in a row before it goes into the layer: a camera
// that glides moves everything every frame, and drawing the layer anew each frame would cost more than
// drawing live.
constexpr int kStillFrames = 3;
// A camera easing to a stop creeps for seconds by amounts no pixel shows, and the sky's colour with it: a
// quad this close to how the layer holds it is drawn from the layer. The layer is compared against what it
// holds, not against the last frame, so the creep never adds up past these.
constexpr float kUnseenShift = 0.05f;      // target pixels
constexpr float kUnseenTint = 0.5f / 255;  // half a step of 8-bit colour
// The layer is only worth its texture with the bottom and something on it.
constexpr size_t kFewestHeld = 2;

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Covers the target with no gap: the bottom must, or what was under the layer would show through it.
bool Opaque(const StaticLayer::Quad& q) {
    for (const Color& c : q.colors)
        if (c.a < 1) return false;
    return !q.blend || !q.texture;
}
}  // namespace

bool StaticLayer::Quad::LooksLike(const Quad& o) const {
    if (texture != o.texture || blend != o.blend || clears != o.clears || uv.x != o.uv.x || uv.y != o.uv.y || uv.w != o.uv.w ||
        uv.h != o.uv.h)
        return false;
    for (size_t i = 0; i < 4; ++i) {
        const Vector2 d = corners[i] - o.corners[i];
        if (std::fabs(d.x) > kUnseenShift || std::fabs(d.y) > kUnseenShift) return false;
        const Color& a = colors[i];
        const Color& b = o.colors[i];
        if (std::fabs(a.r - b.r) > kUnseenTint || std::fabs(a.g - b.g) > kUnseenTint ||
            std::fabs(a.b - b.b) > kUnseenTint || std::fabs(a.a - b.a) > kUnseenTint)
            return false;
    }
    return true;
}

StaticLayer::~StaticLayer() {
    Release();
}

void StaticLayer::Release() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    held_.clear();
}

void StaticLayer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        Release();
        seen_.clear();
    }
}

bool StaticLayer::Ready(int width, int height) {
    if (texture_ && width == width_ && height == height_) return true;
    Release();
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture_) {
        // A renderer without target textures draws every piece live from now on.
        enabled_ = false;
        return false;
    }
    // Drawn pixel for pixel over what it replaces, without blending.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    width_ = width;
    height_ = height;
    return true;
}

void StaticLayer::DrawQuad(VectorPainter& painter, const Quad& q, bool wholeTarget) {
    if (!q.texture && q.clears && wholeTarget) {
        // A clear is nearly free where a fill of the same pixels blends every one of them.
        painter.Clear(q.colors[0]);
        return;
    }
    if (!q.texture) {
        painter.Fill(Path(q.corners.begin(), q.corners.end()), q.colors[0], VectorPainter::Edge::Sharp);
        return;
    }
    SDL_SetTextureBlendMode(q.texture, q.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    painter.Texture(q.texture, q.corners, q.colors, q.uv);
}

std::vector<bool> StaticLayer::Draw(VectorPainter& painter, const std::vector<Piece>& pieces, float pixelScale,
                                    uint64_t generation) {
    std::vector<bool> held(pieces.size(), false);
    if (!enabled_) return held;
    if (generation != generation_) {
        generation_ = generation;
        held_.clear();
        seen_.clear();
    }
    // How long each quad has landed just so.
    std::unordered_map<const void*, Seen> seen;
    seen.reserve(pieces.size());
    for (const Piece& p : pieces) {
        if (!p.quad) continue;
        const auto before = seen_.find(p.owner);
        const bool still = before != seen_.end() && before->second.drawn.LooksLike(p.drawn);
        // Measured from where it came to rest, so a slow drift never counts as standing still.
        seen[p.owner] = still ? Seen{before->second.drawn, before->second.stillFor + 1} : Seen{p.drawn, 0};
    }
    seen_ = std::move(seen);

    // Bottom up: a still quad goes in unless a live piece below it overlaps it.
    std::vector<engine::Rect> live;
    std::vector<Quad> chosen;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        bool still = p.quad && seen_[p.owner].stillFor >= kStillFrames;
        if (i == 0 && !(still && Opaque(p.drawn))) return held;
        for (size_t k = 0; still && k < live.size(); ++k)
            if (Overlap(live[k], p.box)) still = false;
        if (still) {
            held[i] = true;
            chosen.push_back(p.drawn);
        } else {
            live.push_back(p.box);
        }
    }
    if (chosen.size() < kFewestHeld) return std::vector<bool>(pieces.size(), false);

    const int width = static_cast<int>(std::lround(static_cast<float>(engine::Screen::width()) * pixelScale));
    const int height = static_cast<int>(std::lround(static_cast<float>(engine::Screen::height()) * pixelScale));
    if (!Ready(width, height)) return std::vector<bool>(pieces.size(), false);
    painter.Flush();
    const bool same = chosen.size() == held_.size() &&
                      std::equal(chosen.begin(), chosen.end(), held_.begin(),
                                 [](const Quad& a, const Quad& b) { return a.LooksLike(b); });
    if (!same) {
        // Target textures are drawn in their own pixels, so the quads are scaled up to them.
        SDL_SetRenderTarget(renderer_, texture_);
        painter.Clear(Color(0, 0, 0, 1));
        const Affine before = painter.transform();
        painter.SetTransform(Affine::Scale({pixelScale, pixelScale}));
        for (const Quad& q : chosen) DrawQuad(painter, q, true);
        painter.Flush();
        painter.SetTransform(before);
        SDL_SetRenderTarget(renderer_, nullptr);
        held_ = std::move(chosen);
        ++redraws_;
    }
    const Affine before = painter.transform();
    painter.SetTransform({});
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const Color white = Color::white();
    painter.Texture(texture_, {Vector2{0, h}, Vector2{w, h}, Vector2{w, 0}, Vector2{0, 0}}, {white, white, white, white});
    painter.SetTransform(before);
    return held;
}

}  // namespace platform

