/*
 * Gives a float setting that reads its constant or a FloatVariable.
 */
#pragma once
#include "game/foundation/FloatVariable.h"
#include "game/foundation/GenericReference.h"

class FloatReference : public GenericReference<float, FloatVariable> {
public:
    FloatReference() = default;
};
