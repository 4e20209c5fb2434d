#pragma once
#include <SDL.h>

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "platform/sdl/Affine.h"
#include "platform/sdl/Shapes.h"

namespace platform {

// Draws filled and stroked paths and textured quads as triangles with SDL_RenderGeometry. Shapes are given
// in local units and mapped by the current transform; everything queued goes out in one call at Flush (or
// when shapes give way to a texture or one texture to another, at a blend change or a clip change), so the
// draw order is the call order. Filled edges get a
// one-pixel fade, which stands in for anti-aliasing on renderers that have none.
//
// Convex fills are fans around their middle: SDL's software renderer rasterises each triangle over its
// bounding box, which short wedges keep small, and it turns pairs of triangles that make an upright
// rectangle into a rectangle fill that drops additive and multiplying blends, which a fan never forms.
// On a software renderer, upright rectangles of flat colour or a top-to-bottom gradient (the sky, the
// ground, buildings) are filled as rectangles, a memset where triangles would be rasterised one by one;
// elsewhere they stay in the batch, as every separate fill would be a draw call of its own. There, upright
// evenly coloured textures (most text) are plain copies too.
class VectorPainter {
public:
    using ColorAt = std::function<engine::Color(engine::Vector2 local)>;
    // Faded edges stand in for anti-aliasing; a fill whose edge an outline is about to cover needs none.
    enum class Edge { Faded, Sharp };

    explicit VectorPainter(SDL_Renderer* renderer);
    ~VectorPainter();
    VectorPainter(const VectorPainter&) = delete;
    VectorPainter& operator=(const VectorPainter&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    void SetTransform(const Affine& localToTarget) { transform_ = localToTarget; }
    const Affine& transform() const { return transform_; }
    // Multiplies every colour drawn from now on (a sprite's colour and alpha).
    void SetTint(engine::Color tint) { tint_ = tint; }
    void SetBlendMode(SDL_BlendMode mode);
    // Off leaves edges hard, for a target that smooths them itself (multisampling).
    void SetFadedEdges(bool faded) { feather_ = faded ? 1.f : 0.f; }
    // Target rect outside which nothing is drawn; null lifts the clip.
    void SetClip(const SDL_Rect* rect);

    void Fill(const Path& path, engine::Color color, Edge edge = Edge::Faded);
    // Each corner coloured by where it lies; colours blend linearly in between.
    void FillShaded(const Path& path, const ColorAt& colorAt, Edge edge = Edge::Faded);
    // How a glow is drawn: from a cached picture, which SDL's software renderer blends far faster than
    // triangles, or as rings of vertex-coloured triangles, which a GL rasteriser blends faster than a
    // textured square (no texture reads, and no corners outside the disc). Chosen by the renderer.
    enum class GlowBy { Picture, Rings };
    void SetGlowBy(GlowBy by) { glowBy_ = by; }
    // A soft disc of `color` fading out as (1 - d²)², d going from 0 at the centre to 1 at `radius`: the
    // fall-off of the engine's point lights. The transform's rotation plays no part.
    void Glow(engine::Vector2 centre, float radius, engine::Color color);
    // A line `width` local units wide along the path, mitred at corners; open ends get round caps.
    void Stroke(const Path& path, bool closed, float width, engine::Color color);

    // A texture over a quad: local corners bottom-left, bottom-right, top-right, top-left, each with a
    // colour that multiplies the texture, and the texture's sub-rectangle in 0..1. Blends by the texture's
    // own blend mode; quads of the same texture in a row go out in one call.
    void Texture(SDL_Texture* texture, const std::array<engine::Vector2, 4>& corners,
                 const std::array<engine::Color, 4>& colors, SDL_FRect uv = {0, 0, 1, 1});

    // The whole target in one colour (times the tint), after what is queued.
    void Clear(engine::Color color);

    void Flush();

private:
    SDL_Color ToSdl(engine::Color c) const;
    int AddVertex(engine::Vector2 target, engine::Color color);
    void FillTarget(std::vector<engine::Vector2> points, std::vector<engine::Color> colors,
                    Edge edge = Edge::Faded);
    // Fills an upright rectangle of flat or top-to-bottom colour with rectangle fills; false for others.
    bool FillUprightRectangle(const std::vector<engine::Vector2>& points,
                              const std::vector<engine::Color>& colors);
    // Draws a texture over an upright target rectangle as a plain copy; false when the quad is turned,
    // flipped or coloured unevenly.
    bool CopyUpright(SDL_Texture* texture, const std::array<engine::Vector2, 4>& target,
                     const std::array<engine::Color, 4>& colors, SDL_FRect uv);
    // The one-pixel fade just outside a filled outline whose corners are the vertices from `first` on.
    void GlowPicture(engine::Vector2 centre, float radius, engine::Color color);
    void GlowRings(engine::Vector2 centre, float radius, engine::Color color);
    void Fringe(const std::vector<engine::Vector2>& points, int first,
                const std::vector<engine::Color>& colors, float orientation);

    SDL_Renderer* renderer_;
    Affine transform_;
    engine::Color tint_ = engine::Color::white();
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    float feather_ = 1.0f;
    SDL_Texture* texture_ = nullptr;  // of the quads queued, null for shapes
    bool software_ = false;
    GlowBy glowBy_ = GlowBy::Rings;
    SDL_Texture* glow_ = nullptr;  // made on first use
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace platform
