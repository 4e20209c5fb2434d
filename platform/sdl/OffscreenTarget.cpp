/*
 * Pairs a memory surface with a software renderer that draws into its pixels, which SavePng then
 * writes out.
 */
#include "platform/sdl/OffscreenTarget.h"

#include <SDL_image.h>

namespace platform {

OffscreenTarget::OffscreenTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(
        0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);  // the format SDL's blitters are quickest on
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer refers to the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenTarget::SavePng(const std::string& file) const {
    if (!surface_) return false;
    // SDL may still hold queued draw calls; unflushed, they would be absent from the PNG.
    SDL_RenderFlush(renderer_);
    return IMG_SavePNG(surface_, file.c_str()) == 0;
}

}  // namespace platform
