#pragma once
#include "engine/core/Math.h"
#include "platform/sdl/VectorPainter.h"

namespace platform::art {

// What a background layer needs to know to fill the view: all in the layer's local units, which the
// painter's transform maps to the screen, so each layer moves with its own parallax object.
struct BackdropView {
    engine::Bounds view;  // what the camera sees
    engine::Color sky;    // the camera's background colour
    float altitude = 0;   // camera height in world units: the sky deepens as the tower climbs
    float time = 0;       // seconds of game time, for drifting clouds
};

// The three parallax layers behind the stack.
namespace BackdropArt {
// The sky gradient, the sun and, high up, the first stars.
void FarSky(VectorPainter& painter, const BackdropView& v);
// Two rows of distant buildings with lit windows, standing on the layer's ground line.
void Skyline(VectorPainter& painter, const BackdropView& v);
// Soft clouds at regular heights above the ground, drifting slowly sideways.
void Clouds(VectorPainter& painter, const BackdropView& v);
}  // namespace BackdropArt

}  // namespace platform::art
