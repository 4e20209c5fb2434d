#include "platform/sdl/Window.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/Screen.h"
#include "platform/sdl/FrameLog.h"
#include "platform/sdl/GameWindow.h"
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

// Without a display's vsync (a software renderer, a virtual display) the loop would spin or run at the
// driver's pace; it waits for the next tick of a 60 Hz clock instead. The ticks are fixed times, not "a
// frame after this one started": waiting whole milliseconds from each frame's start would round every wait
// down and run a few frames a second too many.
class FramePacer {
public:
    void Wait() {
        using Clock = std::chrono::steady_clock;
        constexpr auto kPeriod =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
        const Clock::time_point now = Clock::now();
        next_ += kPeriod;
        // A frame a little late is made up by the next one's shorter wait; one more than a frame late (or
        // the first) starts the clock again rather than rushing frames out to catch up.
        if (next_ + kPeriod < now) next_ = now;
        std::this_thread::sleep_until(next_);
    }

private:
    std::chrono::steady_clock::time_point next_;
};

// Frames until the player closes the window.
void Play(const GameWindow& window, const WindowOptions& options, engine::Engine& engine) {
    RendererOptions rendering = options.renderer;
    rendering.fadedEdges = !window.multisampled();
    Renderer renderer(window.renderer(), rendering);
    SdlInput input(
        {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
    CombinedInput source(input, options.extraInput);
    engine.SetInputSource(&source);
    if (options.beforeFirstFrame) options.beforeFirstFrame();
    FrameLog log(options.frameLog, window.rendererName());
    const Uint64 start = SDL_GetPerformanceCounter();
    const auto seconds = [start] {
        return static_cast<double>(SDL_GetPerformanceCounter() - start) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    };
    FramePacer pacer;
    while (true) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) input.Handle(event);
        engine.Frame();
        if (options.everyFrame) options.everyFrame();
        if (input.quitRequested()) break;
        if (options.quitAfterSeconds > 0 && seconds() >= options.quitAfterSeconds) break;
        renderer.Draw(engine);
        SDL_RenderPresent(window.renderer());
        log.Presented();
        if (!window.pacedByDisplay()) pacer.Wait();
    }
    engine.SetInputSource(nullptr);
}
}  // namespace

int RunWindow(const WindowOptions& options, engine::Engine& engine, const std::function<void()>& beforeQuit) {
    // Only the subsystems the window needs: sound, say, is someone else's to start and stop.
    constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        std::fprintf(stderr, "No window could be opened: %s\n", SDL_GetError());
        return 1;
    }
    bool played = false;
    {
        const GameWindow window({options.title, options.fullscreen, false, true, options.rendererChoice});
        if (window.renderer()) {
            Play(window, options, engine);
            played = true;
        } else {
            std::fprintf(stderr, "No window could be opened: %s\n", SDL_GetError());
        }
    }
    if (played && beforeQuit) beforeQuit();
    SDL_QuitSubSystem(kSubsystems);
    return played ? 0 : 1;
}

}  // namespace platform
