/*
 * Binds the shared reference template to int32_t and IntVariable, adding no behaviour of its own.
 */
#pragma once
#include <cstdint>

#include "game/foundation/Tavrin/GenericReference.h"
#include "game/foundation/Tavrin/IntVariable.h"

namespace Tavrin {

class IntReference : public GenericReference<int32_t, IntVariable> {
public:
    IntReference() = default;
};

}  // namespace Tavrin
