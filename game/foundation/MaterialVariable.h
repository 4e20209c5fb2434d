/*
 * Holds a shared pointer to a read-only material, null until set.
 */
#pragma once
#include <memory>

#include "engine/render/Material.h"
#include "game/foundation/GenericVariable.h"

class MaterialVariable : public GenericVariable<std::shared_ptr<const engine::Material>> {
public:
    MaterialVariable() = default;
};
