#include "platform/sdl/Renderer.h"

namespace platform {

Renderer::Renderer(SDL_Renderer* renderer, const RendererOptions& options)
    : renderer_(renderer),
      painter_(renderer),
      pictures_(renderer, options.artDir, options.pictures),
      text_(renderer, {options.regularFont, options.boldFont}),
      world_(painter_, pictures_, text_),
      ui_(painter_, text_, pictures_, options.widgets) {
    painter_.SetFadedEdges(options.fadedEdges);
}

void Renderer::Draw(engine::Engine& engine) {
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    const float scale = std::max(scaleX, scaleY);
    // Pictures are rasterised for the pixels they cover: a new window scale needs them made again.
    if (scale != pixelScale_) {
        pictures_.Clear();
        pixelScale_ = scale;
    }
    text_.SetPixelScale(scale);
    world_.SetPixelScale(scale);
    ui_.SetPixelScale(scale);
    // The letterbox bars; the world then paints the camera's background over the logical area.
    SDL_SetRenderDrawColor(renderer_, 12, 14, 24, 255);
    SDL_RenderClear(renderer_);
    world_.Draw(engine);
    ui_.Draw();
    painter_.Flush();
    text_.EndFrame();
    pictures_.EndFrame();
}

}  // namespace platform
