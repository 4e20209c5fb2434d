#pragma once
#include "engine/core/Engine.h"
#include "platform/sdl/Affine.h"
#include "platform/sdl/ArtworkCache.h"
#include "platform/sdl/ImageLibrary.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/VectorPainter.h"

namespace engine {
class Camera;
}

namespace platform {

// The world as the main camera sees it, onto a target of engine::Screen's size: the parallax backdrop
// layers, sprites in sorting order, text labels that float in the world (those with no RectTransform;
// their font size is in world units), particles, 2D lights as tints and the live virtual camera's overlay.
class WorldRenderer {
public:
    WorldRenderer(VectorPainter& painter, ImageLibrary& images, TextRenderer& text)
        : painter_(painter), images_(images), text_(text) {}

    // Draws nothing without a main camera.
    void Draw(engine::Engine& engine);

private:
    void DrawBackdrop(engine::Engine& engine, const engine::Camera& camera, const Affine& view);
    void DrawSprites(engine::Engine& engine, const engine::Camera& camera, const Affine& view);
    void DrawWorldText(engine::Engine& engine, const Affine& view);
    void DrawParticles(engine::Engine& engine, const Affine& view);
    void DrawLights(engine::Engine& engine, const Affine& view);
    void DrawOverlay();

    VectorPainter& painter_;
    ImageLibrary& images_;
    TextRenderer& text_;
    ArtworkCache artwork_;
};

}  // namespace platform
