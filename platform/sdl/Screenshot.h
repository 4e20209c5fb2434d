#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "platform/sdl/Renderer.h"

namespace platform {

// Draws the engine's current frame offscreen at engine::Screen's size and writes it to `file` as a PNG.
// Needs no display. False, with a log line, when it cannot draw or write.
bool RenderScreenshot(engine::Engine& engine, const std::string& file, const RendererOptions& options = {});

}  // namespace platform
