#include "game/rules/ModifierToggleButton.h"

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

void ModifierToggleButton::Awake() {
    toggle = gameObject()->GetComponent<engine::Toggle>();
    if (toggle) toggle->onValueChanged.AddListener([this](bool on) { OnToggleUpdate(on); }, this);
}

void ModifierToggleButton::OnEnable() {
    // Raises the switch's change only when this changes its state, and then the registry hears it.
    if (toggle && ModifiersManager::Instance()) toggle->SetIsOn(ModifiersManager::Instance()->GetModifierActive(toggleModifier));
}

void ModifierToggleButton::OnToggleUpdate(bool on) {
    if (ModifiersManager* registry = ModifiersManager::Instance()) registry->SetModifier(toggleModifier, on);
}

void ModifierToggleButton::OnDestroy() {
    if (toggle) toggle->onValueChanged.RemoveAllListeners();
}
