/*
 * Sets only the object's y, to the top part's height plus heightAboveTop; while not following, or
 * without a stack or top part, it stays put.
 */
#include "game/presentation/StackCameraTarget.h"

#include "engine/core/Transform.h"
#include "game/stacking/SandwichStack.h"
#include "game/stacking/SandwichStackPart.h"

void StackCameraTarget::Follow() {
    if (!following || !stack) return;
    const SandwichStackPart* top = stack->GetTopSandwich();
    if (!top) return;
    const engine::Vector3 p = transform()->position();
    transform()->SetPosition({p.x, top->Height() + heightAboveTop, p.z});
}
