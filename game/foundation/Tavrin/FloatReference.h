/*
 * Binds the shared reference template to float and FloatVariable, adding no behaviour of its own.
 */
#pragma once
#include "game/foundation/Tavrin/FloatVariable.h"
#include "game/foundation/Tavrin/GenericReference.h"

namespace Tavrin {

class FloatReference : public GenericReference<float, FloatVariable> {
public:
    FloatReference() = default;
};

}  // namespace Tavrin
