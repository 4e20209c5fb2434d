#pragma once
#include "engine/core/Math.h"
#include "platform/sdl/Shapes.h"
#include "platform/sdl/VectorPainter.h"

namespace platform::art {

// The shared look of the flat-cartoon artwork: a base colour, a darker band along the bottom, a gloss
// streak near the top and a dark outline. Sizes are in the shape's local units.
namespace CartoonStyle {

// Outline width of world sprites, in world units (about 3 pixels at the game's zoom).
inline constexpr float kOutlineWidth = 0.036f;

engine::Color Darker(engine::Color c, float amount);
engine::Color Lighter(engine::Color c, float amount);
engine::Color WithAlpha(engine::Color c, float alpha);
engine::Color Mix(engine::Color a, engine::Color b, float t);

// A soft shadow the shape casts on whatever lies just below it.
void DropShadow(VectorPainter& painter, const Path& path);
// The lower `fraction` of the path's height, filled with `color`.
void ShadeBand(VectorPainter& painter, const Path& path, engine::Color color, float fraction);
// A soft white streak inside the top left of the path.
void Gloss(VectorPainter& painter, const Path& path, float alpha);
void Outline(VectorPainter& painter, const Path& path, engine::Color color, float width = kOutlineWidth);
// Fills inside `within` only (which must be convex); `within` empty means no limit.
void FillInside(VectorPainter& painter, const Path& shape, const Path& within, engine::Color color);

// Base, band, gloss and outline in one go, for shapes that have no artwork of their own.
void Paint(VectorPainter& painter, const Path& path, engine::Color base, engine::Color shade,
           engine::Color outline, float outlineWidth = kOutlineWidth);

}  // namespace CartoonStyle
}  // namespace platform::art
