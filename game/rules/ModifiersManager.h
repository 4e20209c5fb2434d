#pragma once
#include <map>
#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

// The optional handicaps a player switches on before a game; each raises the score multiplier.
enum class GameplayModifiers {
    Flipcamera = 0,
    Hardcore = 1,
    DisablePowerups = 2,
    IncreaseDroppingForce = 3,
    IncreaseMovementSpeed = 4,
    IncreaseCameraShake = 5,
};

inline constexpr GameplayModifiers kAllGameplayModifiers[] = {
    GameplayModifiers::Flipcamera,           GameplayModifiers::Hardcore,
    GameplayModifiers::DisablePowerups,      GameplayModifiers::IncreaseDroppingForce,
    GameplayModifiers::IncreaseMovementSpeed, GameplayModifiers::IncreaseCameraShake,
};

// The enumeration's own names ("Hardcore"), as the command line and the menus spell them.
const char* GameplayModifierName(GameplayModifiers modifier);
std::optional<GameplayModifiers> GameplayModifierFromName(std::string_view name);
// What switching it on adds to the score multiplier.
float GameplayModifierIncrement(GameplayModifiers modifier);

// Which modifiers are on, and the score multiplier they give. Nothing is saved: every new registry starts
// with all of them off. The game scenes read it when a game starts.
class ModifiersManager : public engine::Behaviour {
public:
    ModifiersManager();

    static ModifiersManager* Instance() { return instance.get(); }
    // The live registry's multiplier, or 1 when there is none (no modifier can be on then).
    static float CurrentMultiplier();
    // Whether the live registry has this modifier on; false when there is none.
    static bool IsActive(GameplayModifiers modifier);

    std::map<GameplayModifiers, bool> activeModifiers;
    std::map<GameplayModifiers, float> multiplierValues;

    bool GetModifierActive(GameplayModifiers modifier) const;
    // Switching a modifier to the state it already has changes nothing.
    void SetModifier(GameplayModifiers modifier, bool active);
    float currentMultiplier() const { return currentMultiplier_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Always 1 plus the increments of the modifiers that are on, summed afresh, so no toggling drifts it.
    float SumOfActiveIncrements() const;

    float currentMultiplier_ = 1;
    static inline engine::Ref<ModifiersManager> instance;
};
