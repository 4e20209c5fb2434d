#include "game/rules/ModifierCameraFlip.h"

#include "engine/core/Transform.h"
#include "game/rules/ModifiersManager.h"
#include "game/rules/Tracker.h"

void ModifierCameraFlip::Awake() {
    cameraTransform = transform();
}

// Joined on enable rather than once at creation, so a camera disabled and enabled again still flips.
void ModifierCameraFlip::OnEnable() {
    gameStartListener = Tracker::GameStartDelegate.Add([this] { OnGameBegin(); }, this);
}

void ModifierCameraFlip::OnDisable() {
    Tracker::GameStartDelegate.Remove(gameStartListener);
}

void ModifierCameraFlip::OnGameBegin() {
    if (!cameraTransform) return;
    cameraTransform->SetRotation(ModifiersManager::IsActive(GameplayModifiers::Flipcamera) ? 180.f : 0.f);
}
