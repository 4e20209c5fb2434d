#pragma once
#include "content/ArtCatalog.h"
#include "content/ContentPaths.h"
#include "content/WidgetLooks.h"
#include "platform/sdl/Renderer.h"

namespace platform::test {

// The game's own pictures, as the window and the screenshots draw them.
inline RendererOptions GameArt() {
    RendererOptions options;
    options.artDir = ContentArtDir();
    options.pictures = LoadArtCatalog(options.artDir);
    options.widgets = GameWidgetLooks();
    return options;
}

}  // namespace platform::test
