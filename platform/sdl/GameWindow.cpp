#include "platform/sdl/GameWindow.h"

#include "engine/core/Screen.h"

namespace platform {
namespace {
// A window as tall as the screen allows, keeping 9:16.
SDL_Point WindowSize(int width, int height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return {width, height};
    const int room = usable.h - 64;  // title bar and a margin
    if (room >= height || room <= 0) return {width, height};
    return {width * room / height, room};
}
}  // namespace

GameWindow::GameWindow(const Settings& settings) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (!Open(settings, true)) Open(settings, false);
}

GameWindow::~GameWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool GameWindow::Open(const Settings& settings, bool multisample) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
    const int width = engine::Screen::width(), height = engine::Screen::height();
    const SDL_Point size = WindowSize(width, height);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                               size.y, flags);
    if (!window_) return false;
    const Uint32 accelerated = SDL_RENDERER_ACCELERATED | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, accelerated);
    // Without multisampling a software renderer is the last resort; with it, the plain surface comes first.
    if (!renderer_ && !multisample) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_RenderSetLogicalSize(renderer_, width, height);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    int buffers = 0;
    multisampled_ = multisample && std::string(info.name ? info.name : "").rfind("opengl", 0) == 0 &&
                    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers) == 0 && buffers > 0;
    return true;
}

std::string GameWindow::rendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return std::string(info.name ? info.name : "?") + (multisampled_ ? " 4x" : "");
}

}  // namespace platform
