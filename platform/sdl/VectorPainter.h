#pragma once
#include <SDL.h>

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "platform/sdl/Affine.h"
#include "platform/sdl/Shapes.h"

namespace platform {

// Draws filled and stroked paths as triangles with SDL_RenderGeometry. Shapes are given in local units
// and mapped by the current transform; everything queued goes out in one call at Flush (or before a
// texture, a blend change or a clip change), so the draw order is the call order. Filled edges get a
// one-pixel fade, which stands in for anti-aliasing on renderers that have none.
class VectorPainter {
public:
    using ColorAt = std::function<engine::Color(engine::Vector2 local)>;

    explicit VectorPainter(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~VectorPainter();
    VectorPainter(const VectorPainter&) = delete;
    VectorPainter& operator=(const VectorPainter&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    void SetTransform(const Affine& localToTarget) { transform_ = localToTarget; }
    const Affine& transform() const { return transform_; }
    // Multiplies every colour drawn from now on (a sprite's colour and alpha).
    void SetTint(engine::Color tint) { tint_ = tint; }
    engine::Color tint() const { return tint_; }
    // Additive and multiplying tints go through a white texture, because SDL's software renderer blends
    // untextured triangles as plain alpha whatever the mode.
    void SetBlendMode(SDL_BlendMode mode);
    // Target rect outside which nothing is drawn; null lifts the clip.
    void SetClip(const SDL_Rect* rect);

    void Fill(const Path& path, engine::Color color);
    // Each corner coloured by where it lies; colours blend linearly in between.
    void FillShaded(const Path& path, const ColorAt& colorAt);
    // Top to bottom over the path's own height.
    void FillVertical(const Path& path, engine::Color top, engine::Color bottom);
    // A disc whose colour goes from colorAt(0) at the centre to colorAt(1) at the rim.
    void FillRadial(engine::Vector2 centre, float radius, const std::function<engine::Color(float)>& colorAt,
                    int rings = 4);
    // A line `width` local units wide along the path, mitred at corners; open ends get round caps.
    void Stroke(const Path& path, bool closed, float width, engine::Color color);

    // A texture over a quad: local corners bottom-left, bottom-right, top-right, top-left, each with a
    // colour that multiplies the texture, and the texture's sub-rectangle in 0..1.
    void Texture(SDL_Texture* texture, const std::array<engine::Vector2, 4>& corners,
                 const std::array<engine::Color, 4>& colors, SDL_FRect uv = {0, 0, 1, 1});

    void Flush();
    size_t queuedVertices() const { return vertices_.size(); }

private:
    SDL_Color ToSdl(engine::Color c) const;
    int AddVertex(engine::Vector2 target, engine::Color color);
    void FillTarget(const std::vector<engine::Vector2>& points, const std::vector<engine::Color>& colors);
    // The one-pixel fade just outside a filled outline.
    void Fringe(const std::vector<engine::Vector2>& points, const std::vector<int>& indices,
                const std::vector<engine::Color>& colors, float orientation);

    SDL_Renderer* renderer_;
    Affine transform_;
    engine::Color tint_ = engine::Color::white();
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    SDL_Texture* white_ = nullptr;  // made on first use
    float feather_ = 1.0f;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace platform
