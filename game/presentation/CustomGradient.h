#pragma once
#include <vector>

#include "engine/core/Math.h"

// A colour ramp over a time, normally 0 to 1: a theme's sky colour by camera height.
class CustomGradient {
public:
    enum class BlendMode { Linear = 0, Discrete = 1 };

    struct ColourKey {
        engine::Color colour;
        float time = 0;
        engine::Color Colour() const { return colour; }
        float Time() const { return time; }
    };

    BlendMode blendMode = BlendMode::Linear;
    bool randomizeColour = false;  // kept with the gradient; the ramp does not use it
    std::vector<ColourKey> keys;   // ascending time, at least one

    // Below the first key the first colour, above the last the last. A key exactly at `time` is passed over
    // when choosing the two keys that surround it. No keys at all answer white, so a theme without a ramp
    // still shows its pictures as drawn.
    engine::Color Evaluate(float time) const;
};
