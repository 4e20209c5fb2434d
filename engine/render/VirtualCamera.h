#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/NoiseSettings.h"

namespace engine {

// A camera rig in the manner of Cinemachine: it moves its own object after the follow target and, while
// it is the live one (highest priority; among equals the one enabled last), poses the main Camera each
// LateUpdate at its own position plus noise, rolled by its own rotation, `roll` and the noise roll.
// Put it on an object of its own, never on the camera's object.
class VirtualCamera : public Behaviour {
public:
    int priority = 10;
    Ref<Transform> follow;
    Vector3 followOffset{0, 0, -10};
    // Time constant per axis in seconds: a target moving at speed v is trailed by about v × damping.
    // 0 follows exactly. z is never damped.
    Vector2 damping{1, 1};
    // Size of a box around the tracked point in which the target may move without the rig following.
    Vector2 deadZone{0, 0};
    NoiseSettings noise;
    float roll = 0;  // degrees, counter-clockwise
    // A full-screen image drawn over the picture (a vignette, a flash); empty name: plain colour.
    std::string overlayImage;
    Color overlayColor = Color::black();
    float overlayImageAlpha = 0;  // 0..1

    bool IsLive() const { return Live() == this; }
    // The enabled virtual camera that drives the main camera, or null.
    static VirtualCamera* Live();

    // The shake of the last LateUpdate.
    Vector3 noiseOffset() const { return noiseOffset_; }
    float noiseRoll() const { return noiseRoll_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Track(float dt);
    void Shake(float dt);

    bool tracking_ = false;  // the first update after enabling snaps to the target instead of damping
    double noisePhase_ = 0;
    Vector3 noiseOffset_{};
    float noiseRoll_ = 0;
};

}  // namespace engine
