/*
 * Makes the float variable constructible, which snapshots of a FloatReference need.
 */
#pragma once
#include "game/foundation/GenericVariable.h"

class FloatVariable : public GenericVariable<float> {
public:
    FloatVariable() = default;
};
