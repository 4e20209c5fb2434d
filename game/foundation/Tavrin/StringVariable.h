/*
 * Gives the library's variable asset a std::string value, with both change events inherited.
 */
#pragma once
#include <string>

#include "game/foundation/Tavrin/GenericVariable.h"

namespace Tavrin {

class StringVariable : public GenericVariable<std::string> {
public:
    StringVariable() = default;
};

}  // namespace Tavrin
