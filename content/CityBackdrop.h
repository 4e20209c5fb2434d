#pragma once
#include "engine/core/Scene.h"

namespace engine {
class Camera;
}

// The city behind the stack, as parallax layers under a "Background" object: the sky and its stars on
// the camera, the sun and the moon far off, the skyline with its park, and rows of clouds. Pictures come
// from content/art/themes/city; SkyTint colours them for the camera's height and sky.
void AddCityBackdrop(engine::Scene& s, engine::Camera& camera);
