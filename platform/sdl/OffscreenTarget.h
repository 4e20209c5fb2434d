#pragma once
#include <SDL.h>

#include <string>

namespace platform {

// A software renderer drawing into a surface in memory: no window, no display, no video driver.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Null when SDL could not make the surface or the renderer (SDL_GetError says why).
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }
    // Writes what has been drawn as a PNG.
    bool SavePng(const std::string& file) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace platform
