#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class VirtualCamera;
}

// Shakes the virtual camera on its own object for a moment each time a part lands.
class CameraShakeController : public engine::Behaviour {
public:
    float shakeAmount = 1;
    float shakeLength = 0.2f;
    // The landing shake while the stronger-shake modifier is on.
    static constexpr float increasedShakeAmount = 50;

    // Reached by name: landing parts send "TriggerShake" to the object tagged "VCam".
    void TriggerShake();
    void OnGameBegin();
    // One shake. Shakes are neither merged nor cancelled, so the first to end stills the camera.
    engine::Task screenShake(float time);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::VirtualCamera> virtualCamera;
    float startingShakeAmount = 1;
    engine::ScopedListener gameStartListener;
};
