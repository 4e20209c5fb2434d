/*
 * Reports a fast enough part entering the trigger as missed, then destroys it; objects without a
 * SandwichStackPart are ignored.
 */
#include "game/stacking/SandwichCuller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/rules/GameTimer.h"
#include "game/stacking/SandwichStackPart.h"

void SandwichCuller::OnTriggerEnter2D(engine::Collider2D& other) {
    SandwichStackPart* part = other.gameObject()->GetComponent<SandwichStackPart>();
    if (!part) return;
    // A part settling slowly into the area is not a miss and stays.
    const engine::Rigidbody2D* body = part->Rigidbody();
    // A part without a body stays too; at speed 0.9 it stays, at 1.0 it counts.
    if (!body || body->velocity().magnitude() < 1.0f) return;
    OnMissedSandwich.Invoke();
    if (GameTimer::Instance) GameTimer::Instance->OnMissedSandwich(part->transform());
    engine::Destroy(part->gameObject());
}
