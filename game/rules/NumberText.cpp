/*
 * Rounds before printing, because printf alone commonly turns 2.5 into "2" instead of "3".
 */
#include "game/rules/NumberText.h"

#include <cmath>
#include <cstdio>

std::string NumberText::F0(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", std::round(static_cast<double>(value)));
    return text;
}
