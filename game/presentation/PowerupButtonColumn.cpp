#include "game/presentation/PowerupButtonColumn.h"

#include "engine/core/GameObject.h"
#include "game/rules/ModifiersManager.h"
#include "game/rules/Tracker.h"

// Joined on creation and left on destruction: a hidden column must still hear the next game start.
void PowerupButtonColumn::Awake() {
    gameStartListener = Tracker::GameStartDelegate.Add([this] { OnGameBegin(); }, this);
    OnGameBegin();
}

void PowerupButtonColumn::OnDestroy() {
    Tracker::GameStartDelegate.Remove(gameStartListener);
}

void PowerupButtonColumn::OnGameBegin() {
    gameObject()->SetActive(!ModifiersManager::IsActive(GameplayModifiers::DisablePowerups));
}
