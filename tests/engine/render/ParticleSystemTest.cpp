/*
 * Drives particle systems frame by frame and checks emission, lifetimes, stopping, emission shapes
 * and simulation spaces. Most tests build a silent system with MakeSystem, change its settings,
 * start it with Play or Emit, and advance the engine in frames of a sixtieth of a second. Expected
 * counts follow from rate times elapsed game time, with lifetimes chosen so that particles die
 * only where a test wants them to. Random values come from a global generator, which the
 * repeatability test seeds before it builds anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.f / 60;

// A system that emits nothing by itself: the test says when and what. Built from a template, as scenes
// build effects, so the settings are in place before it wakes.
ParticleSystem* MakeSystem(Engine& engine, float lifetime) {
    // The recipe captures this pointer by reference and fills it in while Instantiate builds the
    // object, so it is set by the time it is returned.
    ParticleSystem* ps = nullptr;
    Template recipe("effect", [&](GameObject& root) {
        ps = root.AddComponent<ParticleSystem>();
        ps->settings.playOnAwake = false;
        ps->settings.emissionRate = 0;
        // Equal ends of the range give every particle the same lifetime, which lets the tests
        // predict the frame of its death.
        ps->settings.startLifetime = {lifetime, lifetime};
    });
    engine.activeScene().Instantiate(recipe, {}, 0);
    return ps;
}

void RunFor(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
}

std::vector<Vector3> SeededRun(uint64_t seed) {
    // The generator is global, so it is seeded before anything here can draw from it. Seeding
    // later could let earlier draws make two runs differ.
    Random::InitState(seed);
    Engine engine;
    ParticleSystem* ps = MakeSystem(engine, 10);
    ps->settings.startSpeed = {1, 4};
    ps->settings.coneAngle = 40;
    ps->settings.radius = 0.5f;
    ps->settings.emissionRate = 20;
    ps->Play();
    // 45 frames are 0.75 s, so a rate of 20 gives 15 particles, and with a lifetime of 10 s none
    // has died.
    RunFor(engine, 45);
    std::vector<Vector3> out;
    for (const Particle& p : ps->particles()) out.push_back(p.position);
    return out;
}
}  // namespace

TEST(ParticleSystem, EmitsAtItsRatePerSecondOfGameTime) {
    struct Case {
        float rate, timeScale;
        int frames, expected;
    };
    // 65 frames at rate 10 are worth 10.83 particles, of which 10 are whole. At half speed they
    // are worth 5.42, so 5. Stopping between whole particles keeps rounding in the summed frame
    // times from changing the count. A time scale of 0 stops emission altogether.
    for (Case c : {Case{10, 1, 65, 10}, Case{10, 0.5f, 65, 5}, Case{30, 1, 50, 25}, Case{10, 0, 65, 0}}) {
        Engine engine;
        Time::SetTimeScale(c.timeScale);
        ParticleSystem* ps = MakeSystem(engine, 100);
        ps->settings.emissionRate = c.rate;
        ps->Play();
        RunFor(engine, c.frames);
        EXPECT_EQ(ps->particleCount(), c.expected) << "rate " << c.rate << " scale " << c.timeScale;
    }
}

TEST(ParticleSystem, PlayOnAwakeStartsByItself) {
    Engine engine;
    // The component is added directly, with its default settings, and must be playing as soon as
    // AddComponent returns, before any frame.
    auto* ps = engine.activeScene().CreateObject("effect")->AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());
    RunFor(engine, 65);
    EXPECT_EQ(ps->particleCount(), 10);  // the default rate of 10 per second
}

TEST(ParticleSystem, NeverHoldsMoreThanMaxParticles) {
    Engine engine;
    ParticleSystem* ps = MakeSystem(engine, 100);
    // A second at this rate would bring 200 particles, and a lifetime of 100 s frees no places, so
    // the cap alone decides the count.
    ps->settings.emissionRate = 200;
    ps->settings.maxParticles = 7;
    ps->Play();
    RunFor(engine, 60);
    EXPECT_EQ(ps->particleCount(), 7);
    // Emit obeys the cap too: with the system full, all five are dropped.
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 7);
}

TEST(ParticleSystem, BurstParticlesDieAtTheEndOfTheirLifetime) {
    Engine engine;
    ParticleSystem* ps = MakeSystem(engine, 0.5f);
    ps->Emit(6);
    EXPECT_EQ(ps->particleCount(), 6);
    // Emit releases particles without starting the system, yet they still age and die in the
    // frames that follow.
    EXPECT_FALSE(ps->isPlaying());
    RunFor(engine, 20);
    // 20 frames are 0.333 s of the 0.5 s lifetime. The assertion stops the test before it can
    // index an empty list.
    ASSERT_EQ(ps->particleCount(), 6);
    EXPECT_NEAR(ps->particles()[0].remainingLifetime, 0.5f - 20 * kFrame, 1e-4f);
    EXPECT_FLOAT_EQ(ps->particles()[0].startLifetime, 0.5f);
    // 40 frames in all are 0.667 s, past the lifetime.
    RunFor(engine, 20);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, LoopBurstsAtTheStartOfEveryCycle) {
    Engine engine;
    ParticleSystem* ps = MakeSystem(engine, 100);
    ps->settings.duration = 1;
    ps->settings.burstCount = 3;
    ps->Play();
    // The first burst comes from Play itself, before any frame has run.
    EXPECT_EQ(ps->particleCount(), 3);
    RunFor(engine, 50);
    EXPECT_EQ(ps->particleCount(), 3);
    EXPECT_NEAR(ps->time(), 50 * kFrame, 1e-4f);
    RunFor(engine, 20);
    // After 70 frames 1.167 s have passed. The clock wraps at the duration of 1 to 0.167, and that
    // new cycle brings three more; the first three live 100 s and are still there.
    EXPECT_EQ(ps->particleCount(), 6);
    EXPECT_NEAR(ps->time(), 70 * kFrame - 1, 1e-4f);
}

TEST(ParticleSystem, StopEndsEmissionButLetsParticlesLiveOut) {
    Engine engine;
    ParticleSystem* ps = MakeSystem(engine, 2);
    ps->settings.emissionRate = 10;
    ps->Play();
    RunFor(engine, 65);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    RunFor(engine, 30);
    // By now 95 frames, 1.58 s, have passed. The first particle was born after about 0.1 s and
    // lives for 2 s, so all ten are still out.
    EXPECT_EQ(ps->particleCount(), 10);
    RunFor(engine, 120);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    EXPECT_TRUE(ps->isEmitting());
    RunFor(engine, 65);
    // Play starts the emission count afresh. Had the 0.83 of a particle left over at the stop been
    // carried along, this would be 11.
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, OneShotCycleFinishesWhenItsLastParticleDies) {
    Engine engine;
    ParticleSystem* ps = MakeSystem(engine, 0.5f);
    ps->settings.loop = false;
    ps->settings.duration = 1;
    ps->settings.emissionRate = 10;
    ps->Play();
    RunFor(engine, 65);
    // After 1.083 s the cycle of 1 s is over, so nothing more is emitted, but particles born in
    // the last half second still keep the system playing.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // particles are still out
    EXPECT_GT(ps->particleCount(), 0);
    // 100 frames in all are 1.667 s, beyond the 1.5 s by which a particle born at the very end of
    // the cycle has died.
    RunFor(engine, 35);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystem, StopActionDestroyRemovesTheObjectOnlyOnceItIsDone) {
    struct Case {
        ParticleStopAction action;
        bool survives;
    };
    for (Case c : {Case{ParticleStopAction::Destroy, false}, Case{ParticleStopAction::None, true}}) {
        Engine engine;
        ParticleSystem* ps = MakeSystem(engine, 0.25f);
        ps->settings.stopAction = c.action;
        // The Ref turns false once the object is destroyed, so it can be tested afterwards. The
        // raw ps pointer must not be used after that point.
        Ref<GameObject> effect = ps->gameObject();
        RunFor(engine, 10);
        EXPECT_TRUE(effect) << "nothing played yet";
        // Emit alone, without Play, is enough for the stop action to follow. The particles live
        // 0.25 s, or 15 frames, so they are out after 10 frames and gone after 20.
        ps->Emit(4);
        RunFor(engine, 10);
        EXPECT_TRUE(effect) << "particles still out";
        RunFor(engine, 10);
        EXPECT_EQ(static_cast<bool>(effect), c.survives);
    }
}

TEST(ParticleSystem, SameSeedGivesTheSameParticles) {
    const std::vector<Vector3> a = SeededRun(42), b = SeededRun(42), c = SeededRun(43);
    ASSERT_EQ(a.size(), 15u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(ParticleSystem, ConeEmitsAlongTheObjectsUpWithinItsAngle) {
    for (float rotation : {0.f, 90.f, -135.f}) {
        Engine engine;
        ParticleSystem* ps = MakeSystem(engine, 10);
        // World space puts velocities and positions on world axes, so they can be compared
        // directly with the up vector worked out below.
        ps->settings.simulationSpace = ParticleSimulationSpace::World;
        ps->settings.coneAngle = 20;
        ps->settings.startSpeed = {3, 3};
        ps->transform()->SetPositionAndRotation({4, 4, 0}, rotation);
        ps->Emit(50);
        const float r = rotation * Mathf::Deg2Rad;
        // This is (0, 1) turned counter-clockwise: a rotation of 90 degrees gives (-1, 0).
        const Vector2 up{-std::sin(r), std::cos(r)};
        for (const Particle& p : ps->particles()) {
            const Vector2 v = p.velocity;
            EXPECT_NEAR(v.magnitude(), 3, 1e-4f);
            // The cone angle is measured from up to either side, so directions spread over 40
            // degrees in all. A larger cosine means a smaller angle, hence the lower bound.
            EXPECT_GE(Vector2::Dot(v.normalized(), up), std::cos(20 * Mathf::Deg2Rad) - 1e-4f) << rotation;
            EXPECT_EQ(p.position, (Vector3{4, 4, 0}));
        }
    }
}

TEST(ParticleSystem, CircleEmitsOutwardFromInsideItsRadius) {
    Engine engine;
    ParticleSystem* ps = MakeSystem(engine, 10);
    ps->settings.shape = ParticleShape::Circle;
    ps->settings.radius = 2;
    ps->settings.startSpeed = {1, 1};
    ps->Emit(50);
    for (const Particle& p : ps->particles()) {
        // The emitter sits unrotated at the origin, so a particle's position is also its offset
        // from the centre, in either simulation space.
        EXPECT_LE(Vector2(p.position).magnitude(), 2 + 1e-4f);
        // Outward: the velocity points the same way as the offset from the centre.
        EXPECT_NEAR(Vector2::Dot(Vector2(p.velocity), Vector2(p.position).normalized()),
                    Vector2(p.position).magnitude() > 1e-3f ? 1.f : 0.f, 1e-3f);
    }
}

TEST(ParticleSystem, GravityPullsDownTheWorldInEitherSpace) {
    for (auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
        Engine engine;
        ParticleSystem* ps = MakeSystem(engine, 10);
        ps->settings.simulationSpace = space;
        ps->settings.startSpeed = {0, 0};
        ps->settings.gravityModifier = 2;
        // The turn exposes gravity applied along the emitter's own axes: local down would then
        // point along world +x and show up in fallen.x.
        ps->transform()->SetRotation(90);
        ps->Emit(1);
        RunFor(engine, 30);
        const Particle& p = ps->particles()[0];
        const Vector3 fallen = ps->WorldPosition(p) - ps->transform()->position();
        EXPECT_NEAR(fallen.x, 0, 1e-4f);
        // Explicit Euler over 30 steps: v after n steps is n·g·dt, the distance is g·dt²·n(n+1)/2.
        EXPECT_NEAR(fallen.y, -2 * 9.81f * kFrame * kFrame * 30 * 31 / 2, 1e-3f);
    }
}

TEST(ParticleSystem, LocalParticlesMoveWithTheEmitterAndWorldParticlesStayBehind) {
    for (auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
        Engine engine;
        ParticleSystem* ps = MakeSystem(engine, 10);
        ps->settings.simulationSpace = space;
        ps->settings.startSpeed = {0, 0};
        ps->Emit(1);
        // The emitter moves after the particle is out. With no speed of its own, the particle can
        // only change x by being carried along.
        ps->transform()->SetPosition({10, 0, 0});
        RunFor(engine, 1);
        const float expectedX = space == ParticleSimulationSpace::Local ? 10.f : 0.f;
        EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).x, expectedX, 1e-4f);
    }
}
