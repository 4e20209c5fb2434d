#include "game/presentation/BackgroundMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void BackgroundMover::Start() {
    followCam = engine::GameObject::FindWithTag("VCam");
}

void BackgroundMover::LateUpdate() {
    // Without a camera tagged "VCam" the scene is set up wrong and the layer stays where it is.
    if (!followCam) return;
    const engine::Vector3 cam = followCam->transform()->localPosition();
    transform()->SetLocalPosition({cam.x * moveScale, cam.y * moveScale, 0});
}
