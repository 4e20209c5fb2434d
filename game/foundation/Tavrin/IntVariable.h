#pragma once
#include <cstdint>

#include "game/foundation/Tavrin/GenericVariable.h"

namespace Tavrin {

class IntVariable : public GenericVariable<int32_t> {
public:
    IntVariable() = default;

    // Goes through SetValue, so both change events fire. Wraps on overflow like unchecked int arithmetic.
    void Increment(int32_t val) {
        SetValue(static_cast<int32_t>(static_cast<uint32_t>(Value()) + static_cast<uint32_t>(val)));
    }
};

}  // namespace Tavrin
