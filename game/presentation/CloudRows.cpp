/*
 * Turns the camera's height range into row numbers each frame and lays the pooled sprites on those
 * rows, lowest first, hiding the sprites left over. Places are computed from the row number and
 * the clock rather than accumulated, so a sprite can serve a different row next frame with nothing
 * to carry over.
 */
#include "game/presentation/CloudRows.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace {
// A fixed number in 0..1 for (row, salt): the same clouds every time.
float Hash(int index, int salt) {
    uint32_t h = static_cast<uint32_t>(index) * 0x9E3779B1u ^ static_cast<uint32_t>(salt) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Keeps 24 bits, which a float holds exactly, and divides by 2^24, so the result can be 0 but
    // stays below 1.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}
}  // namespace

void CloudRows::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || pool.empty() || rowSpacing <= 0) return;
    // The view's height range in the layer's own units.
    const engine::Bounds seen = camera->worldViewBounds();
    const float bottom = transform()->InverseTransformPoint(engine::Vector3(seen.center.x, seen.min().y, 0)).y;
    const float top = transform()->InverseTransformPoint(engine::Vector3(seen.center.x, seen.max().y, 0)).y;
    // Starts one row early, as a cloud just below the edge may still reach into view. With
    // firstRow 3, rowSpacing 2.9 and a bottom of 10, floor(2.41) - 1 gives row 1. There are no
    // rows below 0.
    const int first = std::max(0, static_cast<int>(std::floor((std::min(bottom, top) - firstRow) / rowSpacing)) - 1);
    const float time = engine::Time::time();
    size_t used = 0;
    for (int row = first; used < pool.size(); ++row) {
        const float y = firstRow + static_cast<float>(row) * rowSpacing + Hash(row, 10) * rowSpacing * 0.38f;
        // A cloud up to size.y above the top edge still gets a sprite, since its lower part may
        // show.
        if (y - size.y > std::max(bottom, top)) break;
        engine::SpriteRenderer* cloud = pool[used++].get();
        if (!cloud) continue;
        const float scale = 0.65f + 0.5f * Hash(row, 7);
        const float speed = 0.04f + 0.08f * Hash(row, 8);
        const float half = wrapWidth / 2;
        // Adding half before the wrap and taking it off after keeps x within half a width of the
        // centre: with wrapWidth 12, an x of 7 becomes 13, wraps to 1 and ends at -5.
        const float x = engine::Mathf::Repeat((Hash(row, 9) * 2 - 1) * 3.5f + time * speed + half, wrapWidth) - half;
        cloud->transform()->SetLocalPosition({x, y, 0});
        cloud->size = size * scale;
        cloud->flipX = Hash(row, 11) > 0.5f;
        if (!pictures.empty()) {
            const std::string& picture =
                pictures[static_cast<size_t>(Hash(row, 12) * static_cast<float>(pictures.size())) % pictures.size()];
            if (cloud->styleName != picture) cloud->styleName = picture;  // a row keeps its picture: no copy
        }
        cloud->color = tint;
        cloud->SetEnabled(true);
    }
    for (size_t i = used; i < pool.size(); ++i)
        if (pool[i]) pool[i]->SetEnabled(false);
}
