#pragma once
#include "platform/sdl/Shapes.h"
#include "platform/sdl/VectorPainter.h"

namespace platform::art {

// The best-score ribbon: a dashed band across the tower at the best height, with a star medal at its
// left end. Drawn in light tones so the sprite's colour (gold) comes through the painter's tint.
namespace RibbonArt {
void Draw(VectorPainter& painter, const Path& outline);
}

}  // namespace platform::art
