#pragma once
#include <SDL.h>

#include <string>

namespace platform {

// The game's portrait window and its renderer: engine::Screen's logical size letterboxed 9:16 in a
// resizable, HiDPI-aware window, as tall as the display allows. It asks for a 4× multisampled OpenGL
// surface, so edges are smooth without the painter's faded edges, and falls back to a plain surface and
// then to the software renderer. SDL's video subsystem must be up.
class GameWindow {
public:
    struct Settings {
        std::string title = "Crumbtower";
        bool fullscreen = false;
        bool hidden = false;  // for measuring without showing anything
        bool vsync = true;
    };

    explicit GameWindow(const Settings& settings);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Null when no window could be opened (SDL_GetError says why).
    SDL_Renderer* renderer() const { return renderer_; }
    bool vsync() const { return vsync_; }
    bool multisampled() const { return multisampled_; }
    std::string rendererName() const;

private:
    bool Open(const Settings& settings, bool multisample);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool multisampled_ = false;
};

}  // namespace platform
