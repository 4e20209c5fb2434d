#pragma once
#include <SDL.h>

#include <string>

namespace platform {

// Which SDL renderer draws the window. Auto takes OpenGL, and on a software rasteriser (Mesa's llvmpipe,
// softpipe or swrast) it takes what measures cheaper there.
enum class RendererChoice { Auto, Gl, Software };

// The game's portrait window and its renderer: engine::Screen's logical size letterboxed 9:16 in a
// resizable, HiDPI-aware window, as tall as the display allows. On OpenGL with a hardware rasteriser it
// asks for a 4× multisampled surface, so edges are smooth without the painter's faded edges; a software
// rasteriser would spend most of every frame on the extra samples, so there it has none. Falls back to
// SDL's software renderer when no GL renderer opens. SDL's video subsystem must be up.
class GameWindow {
public:
    struct Settings {
        std::string title;
        bool fullscreen = false;
        bool hidden = false;  // for measuring without showing anything
        bool vsync = true;
        RendererChoice renderer = RendererChoice::Auto;
    };

    explicit GameWindow(const Settings& settings);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Null when no window could be opened (SDL_GetError says why).
    SDL_Renderer* renderer() const { return renderer_; }
    bool vsync() const { return vsync_; }
    // Whether presenting waits for a display of a known refresh rate. A virtual display (Xvfb) tells none,
    // and its "vsync" is whatever pace the GL driver keeps (llvmpipe there: about 62.5 Hz).
    bool pacedByDisplay() const { return vsync_ && refreshRate_ > 0; }
    bool multisampled() const { return multisampled_; }
    // GL drawn by the CPU (what GL_RENDERER reports names a software rasteriser).
    bool softwareGl() const { return softwareGl_; }
    // The SDL renderer's name, "4x" when multisampled, and the GL rasteriser's name.
    std::string rendererName() const;

    // Whether a GL_RENDERER string names one of Mesa's software rasterisers.
    static bool IsSoftwareRasteriser(const std::string& glRenderer);

private:
    enum class Kind { Gl, Software };
    bool Open(const Settings& settings, Kind kind, bool multisample);
    void Close();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    int refreshRate_ = 0;  // Hz; 0 when the display does not say
    bool multisampled_ = false;
    bool softwareGl_ = false;
    std::string glRenderer_;
};

}  // namespace platform
