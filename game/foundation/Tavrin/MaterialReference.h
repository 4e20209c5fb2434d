/*
 * Binds the shared reference template to shared pointers to const materials, with MaterialVariable
 * as the variable side.
 */
#pragma once
#include <memory>

#include "game/foundation/Tavrin/GenericReference.h"
#include "game/foundation/Tavrin/MaterialVariable.h"

namespace Tavrin {

class MaterialReference : public GenericReference<std::shared_ptr<const engine::Material>, MaterialVariable> {
public:
    MaterialReference() = default;
};

}  // namespace Tavrin
