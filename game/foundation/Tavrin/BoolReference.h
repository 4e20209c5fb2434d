/*
 * Binds the generic reference of the Tavrin namespace to bool and its BoolVariable.
 */
#pragma once
#include "game/foundation/Tavrin/BoolVariable.h"
#include "game/foundation/Tavrin/GenericReference.h"

namespace Tavrin {

class BoolReference : public GenericReference<bool, BoolVariable> {
public:
    BoolReference() = default;
};

}  // namespace Tavrin
