/*
 * Moves a marker on two events, both heard only while enabled: a new best height lifts it, and the
 * game timer running out sends it back to its start. Enabling also puts it at the start.
 */
#include "game/presentation/MaxHeightIndicatorDisplay.h"

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/rules/GameTimer.h"
#include "game/stacking/SandwichStack.h"

void MaxHeightIndicatorDisplay::Awake() {
    sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
}

void MaxHeightIndicatorDisplay::OnEnable() {
    maxHeightListener =
        SandwichStack::AddOnMaxHeightReachedUpdate([this](float h) { UpdateMaxHeight(h); }, this);
    expiredListener = GameTimer::OnTimeExpiredStatic.Listen([this] { ResetIndicator(); }, this);
    ResetIndicator();
}

void MaxHeightIndicatorDisplay::OnDisable() {
    SandwichStack::RemoveOnMaxHeightReachedUpdate(maxHeightListener);
    expiredListener.Reset();
}

void MaxHeightIndicatorDisplay::ResetIndicator() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;  // nothing to measure the view by
    const engine::Vector3 p = camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::width()), 0, 0});
    const float halfWidth = sprite ? sprite->bounds().extents.x : 0;
    // Negating the right edge gives the left one only for a view centred on x = 0. With the right
    // edge at 5 and a half width of 0.5 the centre goes to -4.5, so the sprite's left side touches
    // the edge.
    transform()->SetPosition({-p.x + halfWidth, 0, -p.z});
}

// The height passed in is unused; the stack's own highest y is read instead, and x is kept.
void MaxHeightIndicatorDisplay::UpdateMaxHeight(float) {
    const engine::Vector3 at = transform()->position();
    transform()->SetPosition({at.x, stack->MaxYPosReached(), 0});
}
