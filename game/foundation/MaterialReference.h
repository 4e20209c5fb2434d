/*
 * Gives a material setting whose copies share the material itself, because the value is a pointer.
 */
#pragma once
#include <memory>

#include "game/foundation/GenericReference.h"
#include "game/foundation/MaterialVariable.h"

class MaterialReference : public GenericReference<std::shared_ptr<const engine::Material>, MaterialVariable> {
public:
    MaterialReference() = default;
};
