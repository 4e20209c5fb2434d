#pragma once
#include <string>

// Numbers in the formats the player sees.
class NumberText {
public:
    // Fixed point with no decimals: the nearest whole number, halves away from zero ("12" for 11.6).
    static std::string F0(float value);
};
