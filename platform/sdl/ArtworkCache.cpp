#include "platform/sdl/ArtworkCache.h"

#include <cmath>

#include "platform/sdl/art/SpriteArt.h"

namespace platform {
namespace {
constexpr float kZoomStep = 1.02f;
}

bool ArtworkCache::Draw(VectorPainter& painter, const engine::SpriteRenderer& sprite,
                        const Affine& localToTarget) {
    // Parts are the polygons, and there are hundreds of them; the plate, the counter and the ribbon are
    // one each and draw their big upright pieces quicker as rectangles.
    if (sprite.shape != engine::SpriteShape::Polygon) return false;
    const art::SpriteArt::StyleArt art = art::SpriteArt::ArtworkFor(sprite.styleName);
    const float scale = localToTarget.UnitLength();
    if (!art || scale <= 0) return false;
    const Path outline = art::SpriteArt::OutlineOf(sprite);
    if (outline.size() < 3) return false;

    Key key{sprite.styleName, {}, static_cast<int>(std::lround(std::log(scale) / std::log(kZoomStep)))};
    key.outline.reserve(outline.size() * 2);
    for (engine::Vector2 p : outline) key.outline.insert(key.outline.end(), {p.x, p.y});
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        if (entries_.size() >= capacity_) {
            auto oldest = entries_.begin();
            for (auto e = entries_.begin(); e != entries_.end(); ++e)
                if (e->second.lastUsed < oldest->second.lastUsed) oldest = e;
            entries_.erase(oldest);
        }
        it = entries_.emplace(std::move(key), Entry{}).first;
        const float recorded = std::pow(kZoomStep, static_cast<float>(it->first.zoom));
        // Same handedness as the target, so outlines keep their winding.
        const float flip = localToTarget.Determinant() < 0 ? -1.f : 1.f;
        it->second.space = Affine::Scale({recorded, flip * recorded});
        painter.Record(it->second.mesh, it->second.space, [&] { art(painter, outline); });
    }
    it->second.lastUsed = ++clock_;
    painter.SetTint(sprite.color);
    painter.DrawMesh(it->second.mesh, it->second.space.Inverse().Then(localToTarget));
    return true;
}

}  // namespace platform
