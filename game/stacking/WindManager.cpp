/*
 * Pushes spawned parts sideways: while the component is enabled, the spawner's callback reaches
 * ApplyWind, which starts one coroutine per part that adds force on each physics step until the
 * part lands.
 */
#include "game/stacking/WindManager.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/stacking/PartSpawner.h"
#include "game/stacking/SandwichStackPart.h"

void WindManager::OnEnable() {
    if (!partSpawner) return;
    listenedSpawner = partSpawner;
    spawnListener = partSpawner->AddOnSpawnPart([this](SandwichStackPart* part) { ApplyWind(part); }, this);
}

void WindManager::OnDisable() {
    // The spawner it joined, even if the field was pointed elsewhere meanwhile.
    if (listenedSpawner) listenedSpawner->RemoveOnSpawnPart(spawnListener);
    listenedSpawner = {};
    spawnListener = 0;
}

void WindManager::ApplyWind(SandwichStackPart* part) {
    if (part) StartCoroutine(WindCoroutine(part, windStrength));
}

engine::Task WindManager::WindCoroutine(engine::Ref<SandwichStackPart> part, float strength) {
    // The reference is tested again after each wait, so one that has gone empty ends the loop.
    while (part && !part->Landed()) {
        // A strength of 50 with a step of 0.02 s adds a force of 1.
        if (engine::Rigidbody2D* body = part->Rigidbody())
            body->AddForce(engine::Vector2{1, 0} * strength * engine::Time::fixedDeltaTime(),
                           engine::ForceMode2D::Force);
        co_await engine::WaitForFixedUpdate{};
    }
}
