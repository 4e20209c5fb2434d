/*
 * Gives a bool setting that reads its constant or a BoolVariable.
 */
#pragma once
#include "game/foundation/BoolVariable.h"
#include "game/foundation/GenericReference.h"

class BoolReference : public GenericReference<bool, BoolVariable> {
public:
    BoolReference() = default;
};
