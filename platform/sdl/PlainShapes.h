#pragma once
#include "engine/render/SpriteRenderer.h"
#include "platform/sdl/Shapes.h"
#include "platform/sdl/VectorPainter.h"

namespace platform {

// Sprites without a picture, drawn from their own fields: the shape in its colour, the second tone over
// its lower part when a shade colour is set, and the outline when it has a width.
namespace PlainShapes {

// The sprite's outline in local units: its points for a Polygon, the generated shape otherwise.
Path OutlineOf(const engine::SpriteRenderer& sprite);
// Draws the sprite in its local units through the painter's transform and tint.
void Draw(VectorPainter& painter, const engine::SpriteRenderer& sprite);

}  // namespace PlainShapes
}  // namespace platform
