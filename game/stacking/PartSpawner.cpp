#include "game/stacking/PartSpawner.h"

#include <utility>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/presentation/ThemeManager.h"
#include "game/rules/ModifiersManager.h"
#include "game/rules/Tracker.h"
#include "game/stacking/GameEvents.h"
#include "game/stacking/SandwichStack.h"
#include "game/stacking/SandwichStackPart.h"

void PartSpawner::Awake() {
    gameStartListener = Tracker::GameStartDelegate.Add([this] { GetModifiers(); }, this);
    sandwichStack = gameObject()->GetComponent<SandwichStack>();
}

void PartSpawner::OnDestroy() {
    Tracker::GameStartDelegate.Remove(gameStartListener);
}

void PartSpawner::Start() {
    startTime = engine::Time::time();
    std::vector<const SandwichStackPartTemplate*> startParts;
    for (const auto& candidate : allSandwichParts)
        if (candidate.startPart()) startParts.push_back(&candidate);
    if (startParts.empty()) {
        engine::Log::Error("PartSpawner has no part template marked as a start part.");
        return;
    }
    Spawn(*startParts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(startParts.size())))]);
    OnBeginGame.Invoke();
}

void PartSpawner::GetModifiers() {
    currentDroppingForce =
        ModifiersManager::IsActive(GameplayModifiers::IncreaseDroppingForce) ? increasedDroppingForce : dropForce;
    speedModifier = ModifiersManager::IsActive(GameplayModifiers::IncreaseMovementSpeed) ? 2.0f : 1.0f;
}

void PartSpawner::Spawn() {
    if (allSandwichParts.empty()) {
        engine::Log::Error("PartSpawner has no part templates.");
        return;
    }
    Spawn(allSandwichParts[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(allSandwichParts.size())))]);
}

void PartSpawner::Spawn(const SandwichStackPartTemplate& partTemplate) {
    if (activeSandwich) return;
    if (allCurves.empty()) {
        engine::Log::Error("PartSpawner has no motion curves.");
        return;
    }
    lastSpawnTime = engine::Time::time();
    activeCurve =
        *allCurves[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(allCurves.size())))];

    engine::GameObject* spawned = engine::Instantiate(partTemplate.recipe(), spawnLocation->position(),
                                                      spawnLocation->rotation(), transform());
    SandwichStackPart* part = spawned->GetComponent<SandwichStackPart>();
    activeSandwich = part;
    part->OnLand.AddListener([this] { OnHitStack.Invoke(); }, this);
    part->OnLandWithObject.AddListener(
        [this](engine::GameObject* landed) { OnHitStackWithObject.Invoke(landed); }, this);
    // Kinematic while it swings, so neither gravity nor contacts move it.
    part->Rigidbody()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    OnSpawnPart.Invoke(part);
    // The theme in force at this spawn decides, so parts spawned after the switch to space play its particles.
    const auto theme = ThemeManager::CurrentTheme();
    part->ReplaceParticleSystem(theme && theme->landedParticles ? theme->landedParticles : defaultLandedParticles);
    // At once, so the part never shows a frame at the spawn point's own x.
    UpdatePartPosition();
}

void PartSpawner::Update() {
    if (activeSandwich) UpdatePartPosition();
}

SandwichStackPart* PartSpawner::ActivePart() const { return activeSandwich.get(); }

float PartSpawner::SwingXAt(float t) const {
    const int entries = sandwichStack->GetStackSize();
    const float speed = partSpeedCurve->Evaluate(static_cast<float>(entries)) *
                        speedIncreaseOverTime->Evaluate(t - startTime) * speedModifier;
    // The factor scales the whole time since the spawn, so a change of speed jumps the phase at once.
    return activeCurve->Evaluate((t - lastSpawnTime) * speed);
}

void PartSpawner::UpdatePartPosition() {
    const int entries = sandwichStack->GetStackSize();
    const float x = SwingXAt(engine::Time::time());
    const float y = spawnLocation->position().y;
    // Each later part a little nearer the viewer than the ones below it.
    const float z = zOffset * static_cast<float>(-entries);
    activeSandwich->transform()->SetPosition({x, y, z});
}

void PartSpawner::DropPart() {
    if (!activeSandwich) return;
    const SandwichStackPart::IngredientType type = activeSandwich->ingredientType;
    engine::Rigidbody2D* body = activeSandwich->Rigidbody();
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // A continuous force over the next physics step, not an impulse.
    body->AddForce(engine::Vector2{0, -1} * currentDroppingForce, engine::ForceMode2D::Force);
    activeSandwich.reset();
    OnDrop.Invoke();
    GameEvents::OnDropPart.Invoke(type);
    StartCoroutine(EnableSpawn());
}

engine::Task PartSpawner::EnableSpawn() {
    co_await engine::WaitForSeconds{respawnDelay};  // game time: stretches with the time scale
    Spawn();
}

engine::ListenerId PartSpawner::AddOnSpawnPart(PartEvent listener, const engine::Object* owner) {
    return OnSpawnPart.Add(std::move(listener), owner);
}

void PartSpawner::RemoveOnSpawnPart(engine::ListenerId id) {
    OnSpawnPart.Remove(id);
}
