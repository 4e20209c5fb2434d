#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "platform/sdl/VectorPainter.h"

namespace platform {

// The bottom of the world's picture kept in a texture while it stands still: the backdrop, the counter,
// the parts of the tower that have settled. Each frame the world hands over what it draws, bottom first;
// pieces that landed on the target exactly as they did for the last few frames (same texture, corners,
// colours) go into the layer, and the layer is drawn again only when that set changes. Everything else is
// drawn live on top. A piece goes in only if no live piece below it overlaps it, so drawing the layer first
// never puts a piece over one it used to be under. Without a still, opaque bottom (the sky, or the
// camera's background fill) there is no layer and every piece is drawn live.
class StaticLayer {
public:
    // One textured quad as it lands on the target (logical pixels), or, with no texture, a flat fill of
    // colors[0] over the corners; a fill that `clears` covers the whole target and is drawn as a clear.
    struct Quad {
        SDL_Texture* texture = nullptr;
        bool clears = false;
        SDL_FRect uv{0, 0, 1, 1};
        bool blend = true;
        std::array<engine::Vector2, 4> corners;  // bottom-left, bottom-right, top-right, top-left of the picture
        std::array<engine::Color, 4> colors;
        // Lands where the other does and in its colours, to within what no pixel shows.
        bool LooksLike(const Quad& other) const;
    };
    // A piece of the frame: a quad, or something drawn only live (a plain shape), with the target box it
    // may touch.
    struct Piece {
        const void* owner = nullptr;  // who draws it, to recognise it the next frame
        bool quad = false;
        Quad drawn;
        engine::Rect box;  // logical target pixels, origin top left
    };

    explicit StaticLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~StaticLayer();
    StaticLayer(const StaticLayer&) = delete;
    StaticLayer& operator=(const StaticLayer&) = delete;

    // Off: nothing is kept and every piece is drawn live.
    void SetEnabled(bool enabled);
    // Draws the layer for this frame's pieces (bottom first) through the painter, `pixelScale` target
    // pixels per logical pixel, and returns for each piece whether the layer holds it; the caller draws the
    // others, in order, on top. `generation` names the state of the textures the quads come from: when it
    // changes, a texture that looks the same may hold other pixels, so the layer is made again.
    std::vector<bool> Draw(VectorPainter& painter, const std::vector<Piece>& pieces, float pixelScale,
                           uint64_t generation);
    // Times the layer was drawn into its texture (a change showed); for tests and measuring.
    uint64_t redraws() const { return redraws_; }

    // Draws the quad through the painter at once, or queues it; `wholeTarget` says a clearing fill may
    // clear (the target is the quad's area, no letterbox around it).
    static void DrawQuad(VectorPainter& painter, const Quad& quad, bool wholeTarget);

private:
    struct Seen {
        Quad drawn;        // where it came to rest
        int stillFor = 0;  // frames it has landed there since
    };
    bool Ready(int width, int height);
    void Release();

    SDL_Renderer* renderer_;
    bool enabled_ = true;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    std::vector<Quad> held_;  // what the texture shows, bottom first
    uint64_t generation_ = 0;
    uint64_t redraws_ = 0;
    std::unordered_map<const void*, Seen> seen_;
};

}  // namespace platform
