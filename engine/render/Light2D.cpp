#include "engine/render/Light2D.h"

#include "engine/core/Transform.h"

namespace engine {

float Light2D::AttenuationAt(Vector2 worldPoint) const {
    if (lightType == LightType::Global) return 1;
    if (pointRadius <= 0) return 0;
    const float d = Vector2::Distance(worldPoint, transform()->position()) / pointRadius;
    if (d >= 1) return 0;
    // Smooth at both ends, so neighbouring pieces lit by the same light show no seam.
    const float k = 1 - d * d;
    return k * k;
}

Color Light2D::ContributionAt(Vector2 worldPoint) const {
    const float k = intensity * AttenuationAt(worldPoint);
    return {color.r * k, color.g * k, color.b * k, color.a};
}

}  // namespace engine
