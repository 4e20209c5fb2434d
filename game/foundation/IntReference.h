/*
 * Gives a 32-bit integer setting that reads its constant or an IntegerVariable.
 */
#pragma once
#include <cstdint>

#include "game/foundation/GenericReference.h"
#include "game/foundation/IntegerVariable.h"

class IntReference : public GenericReference<int32_t, IntegerVariable> {
public:
    IntReference() = default;
};
