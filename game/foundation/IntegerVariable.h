/*
 * Makes a shared 32-bit integer constructible; it starts at 0.
 */
#pragma once
#include <cstdint>

#include "game/foundation/GenericVariable.h"

class IntegerVariable : public GenericVariable<int32_t> {
public:
    IntegerVariable() = default;
};
