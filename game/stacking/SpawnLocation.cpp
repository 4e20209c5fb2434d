/*
 * Takes only the height from the stack's top part; x and z stay.
 */
#include "game/stacking/SpawnLocation.h"

#include "engine/core/Transform.h"
#include "game/stacking/SandwichStack.h"

void SpawnLocation::Start() {
    UpdatePosition();
}

void SpawnLocation::UpdatePosition() {
    const SandwichStackPart* top = stack ? stack->GetTopSandwich() : nullptr;
    if (!top) return;
    engine::Vector3 position = transform()->position();
    // Measured from the part's position, not its upper edge: 3 plus 2 gives 5.
    position.y = top->transform()->position().y + heightAboveStack.Value();
    transform()->SetPosition(position);
}
