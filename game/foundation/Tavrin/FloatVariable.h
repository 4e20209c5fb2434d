/*
 * Gives the library's variable asset a float value, with both change events inherited.
 */
#pragma once
#include "game/foundation/Tavrin/GenericVariable.h"

namespace Tavrin {

class FloatVariable : public GenericVariable<float> {
public:
    FloatVariable() = default;
};

}  // namespace Tavrin
