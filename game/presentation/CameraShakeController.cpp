/*
 * Raises the noise amplitude of the virtual camera on its object, waits, then sets it back to
 * zero. A message by name starts each shake, while a game start heard when enabled picks the
 * strength for the shakes that follow.
 */
#include "game/presentation/CameraShakeController.h"

#include "engine/core/GameObject.h"
#include "engine/render/VirtualCamera.h"
#include "game/rules/ModifiersManager.h"
#include "game/rules/Tracker.h"

void CameraShakeController::Awake() {
    virtualCamera = gameObject()->GetComponent<engine::VirtualCamera>();
    // Kept because OnGameBegin overwrites shakeAmount: without this copy, a game with the modifier
    // would leave its strength of 50 to the next game.
    startingShakeAmount = shakeAmount;
    AnswerMessage("TriggerShake", [this] { TriggerShake(); });
}

void CameraShakeController::OnEnable() {
    gameStartListener = Tracker::GameStartDelegate.Listen([this] { OnGameBegin(); }, this);
}

void CameraShakeController::OnDisable() {
    gameStartListener.Reset();
}

void CameraShakeController::TriggerShake() {
    StartCoroutine(screenShake(shakeLength));
}

void CameraShakeController::OnGameBegin() {
    shakeAmount = ModifiersManager::IsActive(GameplayModifiers::IncreaseCameraShake) ? increasedShakeAmount
                                                                                       : startingShakeAmount;
}

engine::Task CameraShakeController::screenShake(float time) {
    virtualCamera->noise.amplitudeGain = shakeAmount;
    co_await engine::WaitForSeconds{time};
    virtualCamera->noise.amplitudeGain = 0;
}
