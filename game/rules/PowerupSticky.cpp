/*
 * Pays for the powerup, announces it, then turns the last activeRigidbodyCount entries of the
 * stack static.
 */
#include "game/rules/PowerupSticky.h"

#include <algorithm>

#include "engine/physics/Rigidbody2D.h"
#include "game/stacking/SandwichStack.h"
#include "game/stacking/SandwichStackPart.h"

PowerupSticky::PowerupSticky() : PowerupBase(PowerupManager::PowerupTypes::Sticky) {}

void PowerupSticky::Activate(bool requireToken) {
    if (!Pay(requireToken)) return;
    OnActivate.Invoke();
    if (!stack) return;
    const int n = static_cast<int>(stack->partsInStack.size());
    const int k = stack->activeRigidbodyCount;
    // Walks from the newest entry down: 10 parts with 3 active gives indices 9, 8 and 7. The max
    // with 0 keeps the index valid when the active count exceeds the part count.
    for (int i = n - 1; i >= std::max(n - k, 0); --i) {
        SandwichStackPart* part = stack->partsInStack[static_cast<size_t>(i)].get();
        if (engine::Rigidbody2D* body = part ? part->Rigidbody() : nullptr)
            body->SetBodyType(engine::RigidbodyType2D::Static);
    }
}
