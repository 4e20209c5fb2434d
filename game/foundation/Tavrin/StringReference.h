/*
 * Binds the shared reference template to std::string and StringVariable, adding no behaviour of
 * its own.
 */
#pragma once
#include <string>

#include "game/foundation/Tavrin/GenericReference.h"
#include "game/foundation/Tavrin/StringVariable.h"

namespace Tavrin {

class StringReference : public GenericReference<std::string, StringVariable> {
public:
    StringReference() = default;
};

}  // namespace Tavrin
