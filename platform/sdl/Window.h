#pragma once
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/Renderer.h"

namespace platform {

struct WindowOptions {
    std::string title;  // the window's caption, named by the game
    bool fullscreen = false;
    RendererOptions renderer;
    RendererChoice rendererChoice = RendererChoice::Auto;
    // When set, the run writes to this file when its first frame was presented and each frame's CPU and
    // wall time (see FrameLog).
    std::string frameLog;
    // Above 0: the window closes by itself after this many seconds, as if the player had closed it.
    float quitAfterSeconds = 0;
    // Touches from elsewhere added to the player's each frame (the autoplay bot); null for none.
    engine::InputSource* extraInput = nullptr;
    // Runs right after each engine frame (to hand the frame's sound to the audio output, say).
    std::function<void()> everyFrame;
    // Runs once the window is open, before the first frame: building the first scene there lets work that
    // scene waits for (its sounds, made on another thread) go on while the window and GL start up.
    std::function<void()> beforeFirstFrame;
};

// Opens the portrait GameWindow (with vsync) and runs the engine on it: each iteration polls SDL's events,
// runs engine.Frame(), draws and presents. The engine should run on a RealClock. When the window is closed
// (or the process gets SIGTERM) the frame that sees the quit request is the last; beforeQuit then runs while
// the engine and its scenes still live, so saves can be flushed. Returns the process exit code: 0, or 1 when
// no window could be opened.
int RunWindow(const WindowOptions& options, engine::Engine& engine, const std::function<void()>& beforeQuit);

}  // namespace platform
