#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

// A colour-gradient preset for text labels: one colour per corner, shared by the labels that use it.
struct ColorGradient {
    std::string name;
    Color topLeft, topRight, bottomLeft, bottomRight;
};

}  // namespace engine
