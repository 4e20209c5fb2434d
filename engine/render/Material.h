#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

// A render material as plain data. Shared as std::shared_ptr<const Material>: many renderers point
// at one material, and nobody edits it in place.
struct Material {
    std::string name;
    Color color;
};

}  // namespace engine
