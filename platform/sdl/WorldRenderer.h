#pragma once
#include <vector>

#include "engine/core/Engine.h"

#include "platform/sdl/Affine.h"
#include "platform/sdl/PictureLibrary.h"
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
// not drawn at all (nor the camera's background under it).
class WorldRenderer {
public:
    WorldRenderer(VectorPainter& painter, PictureLibrary& pictures, TextRenderer& text)
        : painter_(painter), pictures_(pictures), text_(text) {}

    // Target pixels per logical pixel, for rasterising pictures at the size they show.
    void SetPixelScale(float scale) { scale_ = scale > 0 ? scale : 1; }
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
    // The camera's background colour over the screen, lit where the camera is.
    void DrawBackground(const engine::Camera& camera);
    std::vector<Item> VisibleSprites(const engine::Camera& camera);
    // Whether the sprite is an opaque picture over the whole target.
    bool CoversView(const engine::SpriteRenderer& sprite, const Affine& toTarget);
    void DrawSprite(const engine::SpriteRenderer& sprite, const Affine& toTarget);
    void DrawWorldText(const Affine& view);
    void DrawParticles(const Affine& view);
    void DrawGlows(const Affine& view);
    void DrawOverlay();

    VectorPainter& painter_;
    PictureLibrary& pictures_;
    TextRenderer& text_;
    float scale_ = 1;
    Lighting lighting_;
    engine::Engine* engine_ = nullptr;  // whose frame is being drawn
};

}  // namespace platform
