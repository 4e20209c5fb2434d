#pragma once
#include "platform/sdl/Shapes.h"
#include "platform/sdl/VectorPainter.h"

namespace platform::art {

// The eight sandwich ingredients, each drawn inside its own outline (the part's collider) in local
// units, with the outline itself traced last so the silhouette is exactly the one that collides.
namespace IngredientArt {

void Bread(VectorPainter& painter, const Path& outline);
void Cheese(VectorPainter& painter, const Path& outline);
void Egg(VectorPainter& painter, const Path& outline);
void Meat(VectorPainter& painter, const Path& outline);
void Avocado(VectorPainter& painter, const Path& outline);
void Lettuce(VectorPainter& painter, const Path& outline);
void Onion(VectorPainter& painter, const Path& outline);
void Tomato(VectorPainter& painter, const Path& outline);

}  // namespace IngredientArt
}  // namespace platform::art
