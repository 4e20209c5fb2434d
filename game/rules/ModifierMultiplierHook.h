#pragma once
#include <functional>

// Where the rules read the gameplay modifiers' total score multiplier. The modifier registry joins by
// setting `source`; until it does no modifier can be on, so the multiplier is 1.
class ModifierMultiplierHook {
public:
    static inline std::function<float()> source;

    static float currentMultiplier() { return source ? source() : 1.f; }
};
