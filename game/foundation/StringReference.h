/*
 * Gives a string setting that reads its constant or a StringVariable.
 */
#pragma once
#include <string>

#include "game/foundation/GenericReference.h"
#include "game/foundation/StringVariable.h"

class StringReference : public GenericReference<std::string, StringVariable> {
public:
    StringReference() = default;
};
