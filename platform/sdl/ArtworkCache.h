#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "platform/sdl/Affine.h"
#include "platform/sdl/VectorPainter.h"

namespace platform {

// Every part of a kind is the same drawing, so the artwork of styled polygon sprites (the parts) is worked
// out once per outline and zoom and then replayed with each sprite's own transform and colour: no shapes,
// insets or clips are built again frame after frame. Recorded at the sprite's pixel scale (in steps of 2 %),
// so the faded edges and the merging of fine detail stay a pixel wide.
class ArtworkCache {
public:
    explicit ArtworkCache(size_t capacity = 64) : capacity_(capacity) {}

    // Queues the sprite's artwork mapped by `localToTarget`; false when it is not a styled polygon.
    bool Draw(VectorPainter& painter, const engine::SpriteRenderer& sprite, const Affine& localToTarget);

private:
    struct Key {
        std::string style;
        std::vector<float> outline;  // x, y of each corner
        int zoom;
        bool operator<(const Key& o) const {
            if (zoom != o.zoom) return zoom < o.zoom;
            if (style != o.style) return style < o.style;
            return outline < o.outline;
        }
    };
    struct Entry {
        VectorPainter::Mesh mesh;
        Affine space;  // local units to the recording's pixels
        uint64_t lastUsed = 0;
    };

    size_t capacity_;
    uint64_t clock_ = 0;
    std::map<Key, Entry> entries_;
};

}  // namespace platform
