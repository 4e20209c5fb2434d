/*
 * Recolours the backdrop each frame from two factors between 0 and 1: dusk from the camera's
 * height and night from the brightness of its background colour. Both are worked out afresh, so no
 * state is carried between frames.
 */
#include "game/presentation/SkyTint.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/presentation/CloudRows.h"

#include <algorithm>

using engine::Color;

namespace {
Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, engine::Mathf::Clamp01(t));
}

void Show(const engine::Ref<engine::SpriteRenderer>& sprite, Color color) {
    if (!sprite) return;
    sprite->color = color;
    sprite->SetEnabled(color.a > 0.004f);
}
}  // namespace

float SkyTint::DuskAt(float cameraHeight) const {
    // An empty or reversed range becomes a step at duskTo, which also avoids dividing by zero.
    if (duskTo <= duskFrom) return cameraHeight >= duskTo ? 1.f : 0.f;
    return engine::Mathf::Clamp01((cameraHeight - duskFrom) / (duskTo - duskFrom));
}

float SkyTint::NightOf(Color sky) {
    const float luma = 0.3f * sky.r + 0.59f * sky.g + 0.11f * sky.b;
    // Brightness of 0.42 or more is full day and 0.17 or less full night; 0.295 gives 0.5.
    return engine::Mathf::Clamp01((0.42f - luma) / 0.25f);
}

void SkyTint::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const float dusk = DuskAt(camera->transform()->position().y);
    const float night = NightOf(camera->backgroundColor);
    const Color white = Color::white();
    Show(sky, Mix(Mix(white, duskTint, dusk), nightSkyTint, night));
    Color starLight = white;
    // Stars begin to show at dusk 0.35 and are full at 0.75; a stronger night overrides that.
    starLight.a = std::max(engine::Mathf::Clamp01((dusk - 0.35f) * 2.5f), night);
    Show(stars, starLight);
    Show(sun, Color(1, 1, 1, 1 - night));
    Show(moon, Color(1, 1, 1, night));
    const Color cityColour = Mix(white, nightCityTint, night);
    for (const auto& building : city) Show(building, cityColour);
    if (clouds) clouds->tint = Mix(white, duskCloudTint, std::max(dusk * 0.5f, night * 0.8f));
}
