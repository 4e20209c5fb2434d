/*
 * Draws one frame into an offscreen target and saves it as a PNG, turning a failure of either step
 * into a log line and false.
 */
#include "platform/sdl/Screenshot.h"

#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "platform/sdl/OffscreenTarget.h"

namespace platform {

bool RenderScreenshot(engine::Engine& engine, const std::string& file, const RendererOptions& options) {
    OffscreenTarget target(engine::Screen::width(), engine::Screen::height());
    if (!target.renderer()) {
        engine::Log::Error(std::string("The screenshot could not be drawn: ") + SDL_GetError());
        return false;
    }
    {
        // The inner block destroys this Renderer while the SDL_Renderer it was built on still
        // exists.
        Renderer renderer(target.renderer(), options);
        renderer.Draw(engine);
    }
    if (!target.SavePng(file)) {
        engine::Log::Error("The screenshot could not be written to '" + file + "': " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
