#pragma once
#include "engine/core/Math.h"
#include "engine/render/RenderList.h"

namespace engine {

// A 2D light, drawn as a tint: a global light tints everything it reaches evenly, a point light fades
// from full strength at its object's position to nothing at `pointRadius`.
class Light2D : public RenderListed<Light2D> {
public:
    enum class LightType { Global, Point };

    LightType lightType = LightType::Global;
    Color color = Color::white();
    float intensity = 1;
    float pointRadius = 1;  // world units

    // 1 where the light is at full strength, 0 outside its reach.
    float AttenuationAt(Vector2 worldPoint) const;
    // The tint this light adds at a point: colour × intensity × attenuation (alpha untouched).
    Color ContributionAt(Vector2 worldPoint) const;
};

}  // namespace engine
