#pragma once
#include <cstdint>

namespace engine {

// Smooth one-dimensional gradient noise in [-1, 1]: a pure function of its inputs, so a shake driven by
// it replays exactly and never touches the game's random source. Channels give independent curves.
class PerlinNoise {
public:
    static float Sample(double x, uint32_t channel);
};

}  // namespace engine
