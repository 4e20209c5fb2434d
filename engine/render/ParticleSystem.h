#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderList.h"

namespace engine {

struct Particle {
    Vector3 position;  // in the system's simulation space
    Vector3 velocity;  // units per second, same space
    float size = 1;
    Color color;
    float remainingLifetime = 0;
    float startLifetime = 0;
};

enum class ParticleShape { Cone, Circle };
enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopAction { None, Destroy };

// A range a value is drawn from per particle (min == max gives a constant).
struct ParticleRange {
    float min = 0, max = 0;
};

// A simple particle effect, simulated in Update with game time. Every random draw goes through
// engine::Random, so a seeded game replays the same particles.
class ParticleSystem : public RenderListed<ParticleSystem> {
public:
    struct Settings {
        float duration = 5;  // seconds of one emission cycle
        bool loop = true;
        ParticleRange startLifetime{5, 5};
        ParticleRange startSpeed{5, 5};
        ParticleRange startSize{1, 1};
        Color startColor = Color::white();
        float gravityModifier = 0;  // multiple of the world's gravity
        float emissionRate = 10;    // particles per second while emitting
        int burstCount = 0;         // particles emitted at once at the start of every cycle
        int maxParticles = 1000;
        // Cone: from a base line `radius` either side of the centre, up the object's y axis, spread up to
        // `coneAngle` degrees either side. Circle: from inside a circle of `radius`, outward.
        ParticleShape shape = ParticleShape::Cone;
        float coneAngle = 25;
        float radius = 0;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        bool playOnAwake = true;
        // Destroy removes the object once the system has stopped and its last particle has died.
        ParticleStopAction stopAction = ParticleStopAction::None;
    };
    Settings settings;

    // Starts emitting from the beginning of a cycle; does nothing while already emitting.
    void Play();
    // Stops emitting; particles already out live on.
    void Stop();
    void Clear() { particles_.clear(); }
    // Emits a burst now, playing or not.
    void Emit(int count);

    // From Play until Stop, or until a finished cycle that does not loop has lost its last particle.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Seconds into the current cycle.
    float time() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    Vector3 WorldPosition(const Particle& p) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Simulate(float dt);
    void RunEmission(float dt);
    void Spawn();

    std::vector<Particle> particles_;
    double clock_ = 0;  // seconds of emission since Play, across cycles
    bool playing_ = false;
    bool emitting_ = false;
    bool stopActionDue_ = false;  // something was played or emitted since the stop action last ran
};

}  // namespace engine
