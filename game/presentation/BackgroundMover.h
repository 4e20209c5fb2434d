#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// Makes a background layer follow the virtual camera at a fraction of its movement, for parallax.
class BackgroundMover : public engine::Behaviour {
public:
    float moveScale = 0.5f;

protected:
    void Start() override;
    // After every per-frame update, so the camera has already moved.
    void LateUpdate() override;

private:
    engine::Ref<engine::GameObject> followCam;
};
