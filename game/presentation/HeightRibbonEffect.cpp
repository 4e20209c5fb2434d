/*
 * Listens for new best heights while enabled, and on the first one above this object's own y plays
 * the confetti and deactivates the object.
 */
#include "game/presentation/HeightRibbonEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/presentation/Confetti.h"
#include "game/stacking/SandwichStack.h"

void HeightRibbonEffect::OnEnable() {
    maxHeightListener =
        SandwichStack::AddOnMaxHeightReachedUpdate([this](float h) { OnEffectCheck(h); }, this);
}

void HeightRibbonEffect::OnDisable() {
    SandwichStack::RemoveOnMaxHeightReachedUpdate(maxHeightListener);
}

void HeightRibbonEffect::OnEffectCheck(float height) {
    // Strictly above: a stack exactly level with the ribbon does not set it off.
    if (height <= transform()->position().y) return;
    if (Confetti::Instance) Confetti::Instance->Play();
    gameObject()->SetActive(false);
}
