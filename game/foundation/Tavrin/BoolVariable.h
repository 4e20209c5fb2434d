/*
 * Instantiates the Tavrin namespace's own generic variable for bool values.
 */
#pragma once
#include "game/foundation/Tavrin/GenericVariable.h"

namespace Tavrin {

class BoolVariable : public GenericVariable<bool> {
public:
    BoolVariable() = default;
};

}  // namespace Tavrin
