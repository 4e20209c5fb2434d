#include "platform/sdl/GameWindow.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/Screen.h"

namespace platform {
namespace {
// Measured on a machine with no GPU (scripts/bench, the windowed run, 200-part tower): llvmpipe without
// multisampling spends about half the CPU per frame of SDL's software renderer, which rasterises every
// slightly turned picture as triangles, and keeps 60 fps where the software renderer does not.
constexpr bool kSoftwareRendererBeatsSoftwareGl = false;

// A window as tall as the screen allows, keeping 9:16.
SDL_Point WindowSize(int width, int height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return {width, height};
    const int room = usable.h - 64;  // title bar and a margin
    if (room >= height || room <= 0) return {width, height};
    return {width * room / height, room};
}

// What GL_RENDERER says of the current context; empty without one.
std::string CurrentGlRenderer() {
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}
}  // namespace

bool GameWindow::IsSoftwareRasteriser(const std::string& glRenderer) {
    std::string lower = glRenderer;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

GameWindow::GameWindow(const Settings& settings) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // llvmpipe's worker threads spend more time handing a frame this small between them than drawing it:
    // on the main thread alone a frame costs a third less CPU. Only read by llvmpipe; a value the player
    // set is kept.
    setenv("LP_NUM_THREADS", "0", 0);
    if (settings.renderer == RendererChoice::Software) {
        Open(settings, Kind::Software, false);
        return;
    }
    // GL without multisampling first: its context tells what rasterises it.
    if (!Open(settings, Kind::Gl, false)) {
        Open(settings, Kind::Software, false);
        return;
    }
    glRenderer_ = CurrentGlRenderer();
    softwareGl_ = IsSoftwareRasteriser(glRenderer_);
    // Pictures and text are rasterised at the size they are drawn, so the nearest texel is nearly always
    // the right one; filtering costs a software rasteriser a quarter of the frame.
    if (softwareGl_) SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (!softwareGl_) {
        Close();
        if (!Open(settings, Kind::Gl, true)) Open(settings, Kind::Gl, false);
    } else if (settings.renderer == RendererChoice::Auto && kSoftwareRendererBeatsSoftwareGl) {
        Close();
        Open(settings, Kind::Software, false);
    }
}

GameWindow::~GameWindow() {
    Close();
}

void GameWindow::Close() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    multisampled_ = false;
}

bool GameWindow::Open(const Settings& settings, Kind kind, bool multisample) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
    const int width = engine::Screen::width(), height = engine::Screen::height();
    const SDL_Point size = WindowSize(width, height);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (kind == Kind::Gl) flags |= SDL_WINDOW_OPENGL;
    // SDL would back a software renderer's window surface with a GL texture on X11, which loads and runs
    // llvmpipe (about 85 MB of RSS and more CPU than GL itself); a software renderer draws into X11's own
    // shared-memory image instead.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, kind == Kind::Software ? "0" : "1");
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                               size.y, flags);
    if (!window_) return false;
    if (kind == Kind::Gl) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        renderer_ = SDL_CreateRenderer(window_, -1,
                                       SDL_RENDERER_ACCELERATED | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    } else {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_RenderSetLogicalSize(renderer_, width, height);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    refreshRate_ = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    int buffers = 0;
    multisampled_ = multisample && SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers) == 0 && buffers > 0;
    return true;
}

std::string GameWindow::rendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    std::string name = std::string(info.name ? info.name : "?") + (multisampled_ ? " 4x" : "");
    if (!glRenderer_.empty()) name += " (GL: " + glRenderer_ + ")";
    return name;
}

}  // namespace platform
