#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "game/rules/ModifiersManager.h"

namespace engine {
class Toggle;
}

// Ties the on/off switch on its object to one gameplay modifier.
class ModifierToggleButton : public engine::Behaviour {
public:
    GameplayModifiers toggleModifier = GameplayModifiers::Flipcamera;
    engine::Ref<engine::Toggle> toggle;

    void OnToggleUpdate(bool on);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};
