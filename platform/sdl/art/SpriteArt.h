#pragma once
#include <string_view>

#include "engine/render/SpriteRenderer.h"
#include "platform/sdl/ImageLibrary.h"
#include "platform/sdl/Shapes.h"
#include "platform/sdl/VectorPainter.h"

namespace platform::art {

// Draws one SpriteRenderer in its local units; the caller has set the painter's transform to the
// sprite's (flips included), and the painter's tint is left as the sprite's colour. A style with artwork
// of its own ("Bread" … "Tomato", "Plate", "Counter", "BestRibbon", "ClockIcon", "MaxHeightMarker") gets
// that; every other sprite is its shape in the cartoon style, and an Image sprite its picture (or a
// stand-in when the picture is missing).
namespace SpriteArt {

using StyleArt = void (*)(VectorPainter&, const Path& outline);

// The artwork of a style, or null for a style without one.
StyleArt ArtworkFor(std::string_view style);
// The sprite's outline in local units: its points for a Polygon, the generated shape otherwise.
Path OutlineOf(const engine::SpriteRenderer& sprite);
void Draw(VectorPainter& painter, const engine::SpriteRenderer& sprite, ImageLibrary& images);

}  // namespace SpriteArt
}  // namespace platform::art
