#pragma once
#include "engine/core/Math.h"

// Length and rotation helpers for the engine's vectors.
namespace Tavrin::Extensions {

// v normalized (a zero vector stays zero) times length.
engine::Vector2 Resized(engine::Vector2 v, float length);
void Resize(engine::Vector2& v, float length);

// Counter-clockwise for positive degrees.
engine::Vector2 Rotated(engine::Vector2 v, float degrees);
void Rotate(engine::Vector2& v, float degrees);

engine::Vector3 Resized(engine::Vector3 v, float length);
void Resize(engine::Vector3& v, float length);

}  // namespace Tavrin::Extensions
