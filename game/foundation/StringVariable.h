/*
 * Makes a shared string value constructible; it starts out empty.
 */
#pragma once
#include <string>

#include "game/foundation/GenericVariable.h"

class StringVariable : public GenericVariable<std::string> {
public:
    StringVariable() = default;
};
