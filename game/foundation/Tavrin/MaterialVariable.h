/*
 * Gives the library's variable asset a shared pointer to a read-only material, which may be null.
 */
#pragma once
#include <memory>

#include "engine/render/Material.h"
#include "game/foundation/Tavrin/GenericVariable.h"

namespace Tavrin {

class MaterialVariable : public GenericVariable<std::shared_ptr<const engine::Material>> {
public:
    MaterialVariable() = default;
};

}  // namespace Tavrin
