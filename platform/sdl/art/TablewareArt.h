#pragma once
#include "platform/sdl/Shapes.h"
#include "platform/sdl/VectorPainter.h"

namespace platform::art {

// What the sandwich stands on: the plate, and the kitchen counter under it.
namespace TablewareArt {

// A white dish with a blue rim, seen from the side, filling its outline.
void Plate(VectorPainter& painter, const Path& outline);
// A wooden worktop over a cabinet. The cabinet runs on below the outline's box, past the bottom of any
// view, so the counter never seems to float.
void Counter(VectorPainter& painter, const Path& outline);

}  // namespace TablewareArt
}  // namespace platform::art
