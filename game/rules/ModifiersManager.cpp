/*
 * Keeps each modifier's on/off state and derives the score multiplier from it. One table feeds the
 * name and increment lookups and fills both maps in the constructor. SetModifier stores a state,
 * sums again and hands the result to the score text, while the static readers go through the live
 * registry and fall back to neutral values without one.
 */
#include "game/rules/ModifiersManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/rules/ScoreTextMultiplierHandler.h"

namespace {
struct ModifierEntry {
    GameplayModifiers modifier;
    const char* name;
    float increment;
};

// Each modifier needs a row here: the constructor fills the maps from this table, and
// GetModifierActive throws for a modifier that is not in them.
constexpr ModifierEntry kModifiers[] = {
    {GameplayModifiers::Flipcamera, "Flipcamera", 0.1f},
    {GameplayModifiers::Hardcore, "Hardcore", 0.5f},
    {GameplayModifiers::DisablePowerups, "DisablePowerups", 0.3f},
    {GameplayModifiers::IncreaseDroppingForce, "IncreaseDroppingForce", 0.5f},
    {GameplayModifiers::IncreaseMovementSpeed, "IncreaseMovementSpeed", 0.4f},
    {GameplayModifiers::IncreaseCameraShake, "IncreaseCameraShake", 0.1f},
};
}  // namespace

const char* GameplayModifierName(GameplayModifiers modifier) {
    for (const ModifierEntry& entry : kModifiers)
        if (entry.modifier == modifier) return entry.name;
    return "";
}

// The match is exact, including case: "Hardcore" is found, "hardcore" gives nullopt.
std::optional<GameplayModifiers> GameplayModifierFromName(std::string_view name) {
    for (const ModifierEntry& entry : kModifiers)
        if (name == entry.name) return entry.modifier;
    return std::nullopt;
}

float GameplayModifierIncrement(GameplayModifiers modifier) {
    for (const ModifierEntry& entry : kModifiers)
        if (entry.modifier == modifier) return entry.increment;
    return 0;
}

ModifiersManager::ModifiersManager() {
    for (const ModifierEntry& entry : kModifiers) {
        activeModifiers[entry.modifier] = false;
        multiplierValues[entry.modifier] = entry.increment;
    }
}

float ModifiersManager::CurrentMultiplier() {
    return instance ? instance->currentMultiplier() : 1.f;
}

bool ModifiersManager::IsActive(GameplayModifiers modifier) {
    return instance && instance->GetModifierActive(modifier);
}

void ModifiersManager::Awake() {
    // The first registry stays; a later one destroys its whole game object and never becomes the
    // instance.
    if (instance && instance.get() != this) {
        gameObject()->scene()->Destroy(gameObject());
        return;
    }
    instance = this;
}

void ModifiersManager::OnDestroy() {
    // A duplicate is destroyed too, and without this check its end would clear the live registry.
    if (instance.get() == this) instance.reset();
}

bool ModifiersManager::GetModifierActive(GameplayModifiers modifier) const {
    return activeModifiers.at(modifier);
}

void ModifiersManager::SetModifier(GameplayModifiers modifier, bool active) {
    activeModifiers[modifier] = active;
    // With Flipcamera and Hardcore on this gives 1 + 0.1 + 0.5 = 1.6; switching Hardcore off
    // brings it to 1.1.
    currentMultiplier_ = SumOfActiveIncrements();
    if (ScoreTextMultiplierHandler::Instance)
        ScoreTextMultiplierHandler::Instance->UpdateScoreText(currentMultiplier_);
}

float ModifiersManager::SumOfActiveIncrements() const {
    // In double and in enumeration order, then rounded once: all six on is exactly 2.9f.
    double sum = 1;
    // The map iterates by key, so the order in which modifiers were switched on cannot affect the
    // sum.
    for (const auto& [modifier, on] : activeModifiers)
        if (on) sum += multiplierValues.at(modifier);
    return static_cast<float>(sum);
}
