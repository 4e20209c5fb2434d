/*
 * Binds the reference template to engine transform refs and the game's own TransformVariable,
 * outside the Tavrin namespace.
 */
#pragma once
#include "game/foundation/GenericReference.h"
#include "game/foundation/TransformVariable.h"

class TransformReference : public GenericReference<engine::Ref<engine::Transform>, TransformVariable> {
public:
    TransformReference() = default;
};
