#pragma once

namespace Tavrin {

// Editor-only: the range of a min/max slider.
struct MinMaxRangeAttribute {
    MinMaxRangeAttribute(float min, float max) : min(min), max(max) {}
    MinMaxRangeAttribute(int min, int max) : min(static_cast<float>(min)), max(static_cast<float>(max)) {}

    float min;
    float max;
};

}  // namespace Tavrin
