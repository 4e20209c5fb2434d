#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"

class SandwichStack;
class SandwichStackPart;

// Raises OnTopChanged after the frame's updates whenever the stack's top part is another part than before,
// or has moved up or down by more than `tolerance` — so scenes can keep things (the spawn point) in step
// with the top without polling.
class StackTopWatcher : public engine::Behaviour {
public:
    engine::Ref<SandwichStack> stack;
    float tolerance = 0.05f;
    engine::DesignerEvent<> OnTopChanged;

protected:
    void LateUpdate() override;

private:
    engine::Ref<SandwichStackPart> lastTop;
    float lastY = 0;
};
