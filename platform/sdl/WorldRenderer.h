#pragma once
#include <vector>

#include "engine/core/Engine.h"

#include "platform/sdl/Affine.h"
#include "platform/sdl/PictureLibrary.h"
#include "platform/sdl/StaticLayer.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/VectorPainter.h"

namespace engine {
class Camera;
class Light2D;
class SpriteRenderer;
}  // namespace engine

namespace platform {

// The world as the main camera sees it, onto a target of engine::Screen's size: sprites in sorting order
// (a picture as one textured quad, a sprite without one as its plain shape), text labels that float in
// the world (those with no RectTransform; their font size is in world units), particles, point lights'
// glows and the live virtual camera's overlay. Global 2D lights tint what they light through its vertex
// colours. An opaque picture that covers the whole view hides everything sorted below it, which is then
// not drawn at all (nor the camera's background under it). What stands still at the bottom is drawn from
// a StaticLayer.
class WorldRenderer {
public:
    WorldRenderer(VectorPainter& painter, PictureLibrary& pictures, TextRenderer& text)
        : painter_(painter), pictures_(pictures), text_(text), layer_(painter.renderer()) {}

    // Target pixels per logical pixel, for rasterising pictures at the size they show.
    void SetPixelScale(float scale) { scale_ = scale > 0 ? scale : 1; }
    // Keeps the still bottom of the picture in a texture (see StaticLayer); on by default.
    void SetStaticLayer(bool on) { layer_.SetEnabled(on); }
    const StaticLayer& staticLayer() const { return layer_; }
    // Draws what the enabled sprites, labels, particle systems and lights of the engine's scenes show;
    // nothing without a main camera.
    void Draw(engine::Engine& engine);

private:
    // The lights of the frame: what a point of the world is tinted by.
    struct Lighting {
        bool global = false;  // without a global light the world is drawn as it is
        engine::Color ambient{1, 1, 1, 1};
        std::vector<const engine::Light2D*> points;
        engine::Color At(engine::Vector2 world) const;
    };
    struct Item {
        const engine::SpriteRenderer* sprite;
        float z;
    };

    // In one of the engine's scenes and not about to go (the lists hold only the enabled and active).
    bool Drawn(const engine::Behaviour& b) const;
    void GatherLights();
    std::vector<Item> VisibleSprites(const engine::Camera& camera);
    // Whether the sprite is an opaque picture over the whole target.
    bool CoversView(const engine::SpriteRenderer& sprite, const Affine& toTarget);
    // Whether the target is the logical screen and nothing more (no letterbox bars).
    bool WholeTarget() const;
    // The camera's background colour over the whole target, lit where the camera is.
    StaticLayer::Piece BackgroundPiece(const engine::Camera& camera) const;
    // How the sprite lands on the target: its picture as a quad, or the box of its plain shape.
    StaticLayer::Piece PieceOf(const engine::SpriteRenderer& sprite, const Affine& toTarget);
    void DrawPlainShape(const engine::SpriteRenderer& sprite, const Affine& toTarget);
    void DrawWorldText(const Affine& view);
    void DrawParticles(const Affine& view);
    void DrawGlows(const Affine& view);
    void DrawOverlay();

    VectorPainter& painter_;
    PictureLibrary& pictures_;
    TextRenderer& text_;
    StaticLayer layer_;
    float scale_ = 1;
    Lighting lighting_;
    engine::Engine* engine_ = nullptr;  // whose frame is being drawn
};

}  // namespace platform
