/*
 * Advances a particle effect once per Update: particles already out are aged and moved first, then
 * emission adds new ones, which therefore stay at their spawn point until the next update. Bursts
 * and the steady rate both go through Emit, which applies the particle cap. Once emission has
 * ended and the last particle is gone, Update ends play and runs the stop action once.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
constexpr float kGravity = -9.81f;  // the physics world's, so particles fall like bodies do
}

void ParticleSystem::Play() {
    // Tests emitting_, not playing_, so a finished one-shot can be restarted while its last
    // particles are still out.
    if (emitting_) return;
    playing_ = emitting_ = stopActionDue_ = true;
    clock_ = 0;
    Emit(settings.burstCount);
}

void ParticleSystem::Stop() {
    playing_ = emitting_ = false;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < settings.maxParticles; ++i) Spawn();
    // Set even without Play or when the cap left no room, so a lone Emit also leads to the stop
    // action.
    if (count > 0) stopActionDue_ = true;
}

float ParticleSystem::time() const {
    if (settings.duration <= 0) return 0;
    return static_cast<float>(settings.loop ? std::fmod(clock_, settings.duration)
                                            : std::min<double>(clock_, settings.duration));
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return settings.simulationSpace == ParticleSimulationSpace::Local
               ? transform()->TransformPoint(p.position)
               : p.position;
}

void ParticleSystem::OnEnable() {
    RenderListed::OnEnable();
    // Disabling leaves emitting_ set, so on re-enabling Play returns early and the interrupted
    // cycle resumes where it stood.
    if (settings.playOnAwake) Play();
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    if (!particles_.empty()) Simulate(dt);  // an idle system (most of them, most of the time) costs nothing
    if (emitting_) RunEmission(dt);
    if (emitting_ || !particles_.empty()) return;
    playing_ = false;
    if (!stopActionDue_) return;
    stopActionDue_ = false;
    if (settings.stopAction == ParticleStopAction::Destroy) Destroy(gameObject());
}

void ParticleSystem::Simulate(float dt) {
    std::erase_if(particles_, [dt](Particle& p) { return (p.remainingLifetime -= dt) <= 0; });
    Vector3 gravity{0, kGravity * settings.gravityModifier, 0};
    // Gravity pulls down the world, whatever the object's rotation and scale.
    if (settings.simulationSpace == ParticleSimulationSpace::Local)
        gravity = transform()->InverseTransformPoint(transform()->position() + gravity);
    for (Particle& p : particles_) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
}

void ParticleSystem::RunEmission(float dt) {
    const double before = clock_;
    clock_ += dt;
    const double duration = settings.duration;
    // The clamp keeps a long last frame from emitting past the end; with a duration of 0 only
    // Play's burst appears.
    if (!settings.loop && clock_ >= duration) clock_ = duration;
    // Counting from the start of play keeps fractional emissions from being lost between frames.
    const auto due = static_cast<int>(std::floor(clock_ * settings.emissionRate) -
                                      std::floor(before * settings.emissionRate));
    // Play gave the first cycle its burst; this adds one per boundary crossed since. With duration
    // 5, going from 4.9 to 5.1 crosses one.
    if (duration > 0 && settings.loop) {
        const auto cycles = static_cast<int>(std::floor(clock_ / duration) - std::floor(before / duration));
        Emit(cycles * settings.burstCount);
    }
    // At rate 10, going from 0.25 s to 0.32 s gives floor(3.2) - floor(2.5) = 1 particle.
    Emit(due);
    if (!settings.loop && clock_ >= duration) emitting_ = false;
}

void ParticleSystem::Spawn() {
    const Settings& s = settings;
    Particle p;
    p.startLifetime = p.remainingLifetime =
        Random::Presentation().Range(s.startLifetime.min, s.startLifetime.max);
    const float speed = Random::Presentation().Range(s.startSpeed.min, s.startSpeed.max);
    p.size = Random::Presentation().Range(s.startSize.min, s.startSize.max);
    p.color = s.startColor;
    Vector2 origin, direction;
    if (s.shape == ParticleShape::Cone) {
        const float a = Random::Presentation().Range(-s.coneAngle, s.coneAngle) * Mathf::Deg2Rad;
        direction = {-std::sin(a), std::cos(a)};
        origin = {Random::Presentation().Range(-s.radius, s.radius), 0};
    } else {
        const float a = Random::Presentation().Range(0.f, 360.f) * Mathf::Deg2Rad;
        direction = {std::cos(a), std::sin(a)};
        // The square root spreads points evenly over the area: a draw of 0.25 lands at half the
        // radius, which encloses a quarter of the circle.
        origin = direction * (s.radius * std::sqrt(Random::Presentation().value()));
    }
    if (s.simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform()->TransformPoint(origin);
        // Normalising drops the object's scale, so startSpeed counts in world units here.
        direction = transform()->TransformVector(direction).normalized();
    } else {
        p.position = origin;
    }
    p.velocity = Vector3(direction * speed);
    particles_.push_back(p);
}

}  // namespace engine
