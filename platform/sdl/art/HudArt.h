#pragma once
#include "platform/sdl/Shapes.h"
#include "platform/sdl/VectorPainter.h"

namespace platform::art {

// The heads-up pieces that live in the world rather than on the canvas.
namespace HudArt {

// The clock on a bubble announcing time won or lost: a white face with hands, in its circle.
void ClockIcon(VectorPainter& painter, const Path& outline);
// The tab at the screen's edge that marks the greatest height: a pointer aimed at the sandwich.
void MaxHeightMarker(VectorPainter& painter, const Path& outline);

}  // namespace HudArt
}  // namespace platform::art
