#pragma once
#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/PictureCatalog.h"
#include "engine/ui/WidgetLooks.h"
#include "platform/sdl/PictureLibrary.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/UiRenderer.h"
#include "platform/sdl/VectorPainter.h"
#include "platform/sdl/WorldRenderer.h"

namespace platform {

struct RendererOptions {
    std::string regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Pictures named by sprites, images and overlays: through the catalog, else by file name in artDir.
    std::filesystem::path artDir;
    engine::PictureCatalog pictures;
    // The pictures toggles, sliders and buttons without an image are drawn with.
    engine::WidgetLooks widgets;
    // One-pixel faded edges, which stand in for anti-aliasing; off on a multisampled target.
    bool fadedEdges = true;
};

// Draws one frame of the engine's scenes (the active one and the kept objects) from their data alone:
// the world through the main camera, then the UI. The target is engine::Screen's size in logical pixels
// (SDL_RenderSetLogicalSize letterboxes it into a window); text follows the renderer's scale so it stays
// sharp on HiDPI screens.
class Renderer {
public:
    Renderer(SDL_Renderer* renderer, const RendererOptions& options);

    void Draw(engine::Engine& engine);

private:
    SDL_Renderer* renderer_;
    VectorPainter painter_;
    PictureLibrary pictures_;
    float pixelScale_ = 0;
    TextRenderer text_;
    WorldRenderer world_;
    UiRenderer ui_;
};

}  // namespace platform
