/*
 * Gives the library's variable asset an engine ref to a transform as its value, with both change
 * events inherited.
 */
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/foundation/Tavrin/GenericVariable.h"

namespace Tavrin {

class TransformVariable : public GenericVariable<engine::Ref<engine::Transform>> {
public:
    TransformVariable() = default;
};

}  // namespace Tavrin
