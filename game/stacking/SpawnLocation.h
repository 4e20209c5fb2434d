#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/foundation/FloatReference.h"

class SandwichStack;

// Keeps the point where parts appear a fixed height above the top of the sandwich.
class SpawnLocation : public engine::Behaviour {
public:
    FloatReference heightAboveStack;
    engine::Ref<SandwichStack> stack;

    // Scene wiring calls this whenever the top of the stack changes; the code only calls it on the
    // first frame.
    void UpdatePosition();

protected:
    void Start() override;
};
