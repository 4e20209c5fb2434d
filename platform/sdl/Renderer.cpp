#include "platform/sdl/Renderer.h"

namespace platform {

Renderer::Renderer(SDL_Renderer* renderer, const RendererOptions& options)
    : renderer_(renderer),
      painter_(renderer),
      images_(renderer, options.artDir),
      text_(renderer, {options.regularFont, options.boldFont}),
      world_(painter_, images_, text_),
      ui_(painter_, text_, images_) {
    painter_.SetFadedEdges(options.fadedEdges);
}

void Renderer::Draw(engine::Engine& engine) {
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    text_.SetPixelScale(std::max(scaleX, scaleY));
    // The letterbox bars; the world then paints the camera's background over the logical area.
    SDL_SetRenderDrawColor(renderer_, 12, 14, 24, 255);
    SDL_RenderClear(renderer_);
    world_.Draw(engine);
    ui_.Draw();
    painter_.Flush();
    text_.EndFrame();
}

}  // namespace platform
