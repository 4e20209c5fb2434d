/*
 * Makes the bool variable constructible, since the base constructor is protected.
 */
#pragma once
#include "game/foundation/GenericVariable.h"

class BoolVariable : public GenericVariable<bool> {
public:
    BoolVariable() = default;
};
