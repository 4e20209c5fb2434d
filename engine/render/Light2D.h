#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

// A 2D light, drawn as a tint: a global light tints everything it reaches evenly, a point light fades
// from full strength at its object's position to nothing at `pointRadius`.
class Light2D : public Behaviour {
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
    // Every light enabled on an active object.
    static const std::vector<Light2D*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
