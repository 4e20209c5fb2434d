/*
 * Keeps a list of enabled virtual cameras, the last one with the highest priority being live. In
 * LateUpdate each rig first moves its own object after its target, then computes its shake, and
 * the live one writes the sum of both to the main camera.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PerlinNoise.h"

namespace engine {
namespace {
std::vector<VirtualCamera*>& Registry() {
    static std::vector<VirtualCamera*> cameras;  // in enable order
    return cameras;
}

// Follows `error` by the exponential decay of time constant `tau`.
float Damp(float error, float tau, float dt) {
    if (tau <= 0) return error;
    // Steps compose, so the frame rate does not change the decay: with tau 1, one step of 0.2 s or
    // two of 0.1 s both close about 18% of a fixed error.
    return error * (1 - std::exp(-dt / tau));
}

// The error left after ignoring a band of `size` centred on the tracked point.
float OutsideDeadZone(float error, float size) {
    // With size 2, an error of 3 becomes 2, so the rig comes to rest with the target on the band's
    // edge.
    const float half = std::max(size, 0.f) / 2;
    if (std::fabs(error) <= half) return 0;
    return error > 0 ? error - half : error + half;
}
}  // namespace

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : Registry())
        if (!best || v->priority >= best->priority) best = v;
    return best;
}

void VirtualCamera::OnEnable() {
    Registry().push_back(this);
    tracking_ = false;
}

void VirtualCamera::OnDisable() {
    std::erase(Registry(), this);
}

void VirtualCamera::LateUpdate() {
    const float dt = Time::deltaTime();
    Track(dt);
    Shake(dt);
    // Rigs that are not live have tracked by now too, so a switch finds them already following.
    if (!IsLive()) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    // The noise goes to the main camera only; stored in the rig's own position, it would feed back
    // into the next Track.
    cam->transform()->SetPositionAndRotation(transform()->position() + noiseOffset_,
                                             transform()->rotation() + roll + noiseRoll_);
}

void VirtualCamera::Track(float dt) {
    if (!follow) return;
    const Vector3 desired = follow->position() + followOffset;
    Vector3 pos = transform()->position();
    if (!tracking_) {
        tracking_ = true;
        transform()->SetPosition(desired);
        return;
    }
    pos.x += Damp(OutsideDeadZone(desired.x - pos.x, deadZone.x), damping.x, dt);
    pos.y += Damp(OutsideDeadZone(desired.y - pos.y, deadZone.y), damping.y, dt);
    pos.z = desired.z;
    transform()->SetPosition(pos);
}

void VirtualCamera::Shake(float dt) {
    // The phase is accumulated, so changing a frequency bends the curve from here on instead of
    // making it jump.
    noisePhase_ += static_cast<double>(dt) * noise.frequency * noise.frequencyGain;
    const float gain = noise.amplitudeGain;
    noiseOffset_ = {PerlinNoise::Sample(noisePhase_, 0) * noise.positionAmplitude.x * gain,
                    PerlinNoise::Sample(noisePhase_, 1) * noise.positionAmplitude.y * gain, 0};
    noiseRoll_ = PerlinNoise::Sample(noisePhase_, 2) * noise.rollAmplitude * gain;
}

}  // namespace engine
