#pragma once
#include <limits>

namespace Tavrin {

// Editor-only: limits for editing a curve field. Bounds not given are the float extremes.
struct CurveRangeAttribute {
    CurveRangeAttribute(float minX, float maxX) : minX(minX), maxX(maxX) {}
    CurveRangeAttribute(float minX, float maxX, float minY, float maxY)
        : minX(minX), minY(minY), maxX(maxX), maxY(maxY) {}

    float minX = std::numeric_limits<float>::lowest();
    float minY = std::numeric_limits<float>::lowest();
    float maxX = std::numeric_limits<float>::max();
    float maxY = std::numeric_limits<float>::max();
};

}  // namespace Tavrin
