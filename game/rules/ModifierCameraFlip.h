#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

// Turns the virtual camera on its object upside down at game start while the flipped-camera modifier is on.
class ModifierCameraFlip : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> cameraTransform;

    void OnGameBegin();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ListenerId gameStartListener = 0;
};
