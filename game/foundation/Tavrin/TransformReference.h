/*
 * Binds the shared reference template to engine transform refs, with the library's own
 * TransformVariable as the variable side.
 */
#pragma once
#include "game/foundation/Tavrin/GenericReference.h"
#include "game/foundation/Tavrin/TransformVariable.h"

namespace Tavrin {

class TransformReference : public GenericReference<engine::Ref<engine::Transform>, TransformVariable> {
public:
    TransformReference() = default;
};

}  // namespace Tavrin
