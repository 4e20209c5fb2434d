#include "platform/sdl/Window.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/Screen.h"
#include "platform/sdl/SdlInput.h"

namespace platform {
namespace {
// The player's input first, then the other source's touches.
class CombinedInput final : public engine::InputSource {
public:
    CombinedInput(engine::InputSource& player, engine::InputSource* extra) : player_(player), extra_(extra) {}
    void Poll(engine::InputFrame& frame) override {
        player_.Poll(frame);
        if (extra_) extra_->Poll(frame);
    }

private:
    engine::InputSource& player_;
    engine::InputSource* extra_;
};

// A window as tall as the screen allows, keeping 9:16.
SDL_Point WindowSize(int width, int height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return {width, height};
    const int room = usable.h - 64;  // title bar and a margin
    if (room >= height || room <= 0) return {width, height};
    return {width * room / height, room};
}

// Without vsync (a software renderer) the loop would spin; it waits out the rest of a 60 Hz frame instead.
void PaceFrame(Uint64 frameStart) {
    const double elapsed =
        static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(SDL_GetPerformanceFrequency());
    const double wait = 1.0 / 60 - elapsed;
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
}
}  // namespace

int RunWindow(const WindowOptions& options, engine::Engine& engine, const std::function<void()>& beforeQuit) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "crumbtower: no window could be opened: %s\n", SDL_GetError());
        return 1;
    }
    const int width = engine::Screen::width(), height = engine::Screen::height();
    const SDL_Point size = WindowSize(width, height);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.x, size.y, flags);
    SDL_Renderer* sdlRenderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) {
        std::fprintf(stderr, "crumbtower: no window could be opened: %s\n", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_RenderSetLogicalSize(sdlRenderer, width, height);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    {
        Renderer renderer(sdlRenderer, options.renderer);
        SdlInput input({static_cast<float>(width), static_cast<float>(height)});
        CombinedInput source(input, options.extraInput);
        engine.SetInputSource(&source);
        while (true) {
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            SDL_Event event;
            while (SDL_PollEvent(&event)) input.Handle(event);
            engine.Frame();
            if (input.quitRequested()) break;
            renderer.Draw(engine);
            SDL_RenderPresent(sdlRenderer);
            if (!vsync) PaceFrame(frameStart);
        }
        if (beforeQuit) beforeQuit();
        engine.SetInputSource(nullptr);
    }
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace platform
