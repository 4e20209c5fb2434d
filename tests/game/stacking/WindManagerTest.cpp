/*
 * Drops parts from a real spawner into simulated physics and measures the sideways speed the wind
 * gives them. WindScene wires the two together: the spawner announces each part, the test drops
 * it, and the wind pushes it from the drop until it lands. The first part appears in the first
 * engine frame, so anything meant to affect its spawn has to be set before that frame. The
 * strength is taken when a part is spawned, which is why several tests change the wind between a
 * spawn and its drop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "StackingTestScene.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/foundation/AnimationCurveAsset.h"
#include "game/stacking/PartSpawner.h"
#include "game/stacking/WindManager.h"

using namespace engine;
using namespace stacking_test;

namespace {
std::shared_ptr<AnimationCurveAsset> Curve(AnimationCurve curve) {
    return std::make_shared<AnimationCurveAsset>(std::make_shared<AnimationCurve>(std::move(curve)));
}

// A spawner that holds each part still at x = 0 over the stack's bottom part, with the wind behaviour
// beside it.
struct WindScene {
    explicit WindScene(Engine& engine, float strength, float mass = 1, float spawnHeight = 10, float friction = 0.4f)
        : s(engine, [&](GameObject& sandwich) {
              spawner = sandwich.AddComponent<PartSpawner>();
              GameObject* point = engine.activeScene().CreateObject("SpawnPoint");
              point->transform()->SetPosition({0, spawnHeight, 0});
              spawner->spawnLocation = point->transform();
              spawner->respawnDelay = 2;  // the next part comes once the last is well clear of the spawn point
              spawner->partSpeedCurve = Curve(AnimationCurve::Constant(0, 1, 1));
              spawner->speedIncreaseOverTime = Curve(AnimationCurve::Constant(0, 1, 1));
              // The only path curve is flat at 0, so the spawner adds no sideways motion that
              // could be mistaken for the wind's.
              spawner->allCurves = {Curve(AnimationCurve::Constant(0, 1, 0))};
              spawner->allSandwichParts = {SandwichStackPartTemplate(
                  "Part", true, [mass, friction](GameObject& root, SandwichStackPart& part) {
                      root.tag = "SandwichPart";
                      root.AddComponent<Rigidbody2D>()->SetMass(mass);
                      auto* box = root.AddComponent<BoxCollider2D>();
                      box->SetSize({2, 0.5f});
                      box->SetFriction(friction);
                      part.landedParticlePosition =
                          root.scene()->CreateObject("LandedParticlePosition", root.transform())->transform();
                  })};
              spawner->defaultLandedParticles = ParticlesTemplate();
              spawner->AddOnSpawnPart([this](SandwichStackPart* part) { spawned.push_back(part); });
              wind = sandwich.AddComponent<WindManager>();
              wind->partSpawner = spawner;
              wind->windStrength = strength;
          }) {}

    // The part spawned last, or null before the first spawn. The list keeps its pointers when
    // parts are destroyed, so a part that was destroyed is still returned until the next one
    // spawns.
    SandwichStackPart* Active() const { return spawned.empty() ? nullptr : spawned.back(); }
    // Drops the swinging part and lets it fall for `seconds`; the physics time it fell.
    float DropAndFall(float seconds) {
        spawner->DropPart();
        // The fall is measured in physics time because the wind acts once per fixed step, and the
        // steps that ran in these frames need not add up exactly to the seconds asked for.
        const float from = Time::fixedTime();
        s.engine.RunFrames(static_cast<int>(std::lround(seconds * 60)));
        return Time::fixedTime() - from;
    }

    PartSpawner* spawner = nullptr;
    WindManager* wind = nullptr;
    std::vector<SandwichStackPart*> spawned;
    // Has to stay the last member. The callback given to its constructor fills in spawner, wind
    // and spawned, and members are initialised in the order of their declaration, so if this came
    // first their own initialisers could run afterwards and wipe what it had set.
    StackScene s;
};

float VelocityX(const SandwichStackPart* part) {
    return part->Rigidbody()->velocity().x;
}
}  // namespace

TEST(WindManager, AFallingPartGainsSidewaysSpeedByStrengthOverMassAndStillAirLetsItFallStraight) {
    struct Case {
        float strength, mass;
    };
    for (const Case& c : {Case{0, 1}, Case{60, 1}, Case{-60, 1}, Case{60, 2}, Case{400, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "strength " << c.strength << ", mass " << c.mass);
        Engine engine;
        WindScene game(engine, c.strength, c.mass);
        engine.Frame();
        SandwichStackPart* part = game.Active();
        ASSERT_NE(part, nullptr);
        const float fell = game.DropAndFall(0.5f);
        // The expected speed holds only for a part still in the air, since landing ends the wind
        // and brings in friction.
        ASSERT_FALSE(part->Landed());
        // Each step adds strength × step to the force, which changes the speed by force × step / mass.
        const float expected = c.strength * Time::fixedDeltaTime() * fell / c.mass;
        // With a step of 0.02 s, for example, strength 60, mass 1 and a fall of 0.5 s give 60 ×
        // 0.02 × 0.5 = 0.6, and mass 2 gives 0.3. The margin is a tenth of that; for still air it
        // shrinks to the fixed 1e-6.
        EXPECT_NEAR(VelocityX(part), expected, std::fabs(expected) * 0.1f + 1e-6f);
        if (c.strength == 0) EXPECT_EQ(part->transform()->position().x, 0.f);
        else EXPECT_EQ(std::signbit(part->transform()->position().x), std::signbit(c.strength));
    }
}

TEST(WindManager, TheWindStopsWhenThePartLands) {
    Engine engine;
    // Without friction a landed part glides on at the speed it has, unless something still pushes it.
    WindScene game(engine, 300, 1, 1.5f, 0);
    engine.Frame();
    SandwichStackPart* part = game.Active();
    game.spawner->DropPart();
    ASSERT_TRUE(game.s.RunUntil([&] { return part->Landed(); }));
    engine.RunFrames(2);
    const float glideSpeed = VelocityX(part);
    EXPECT_GT(glideSpeed, 0.5f) << "the wind blew it while it fell";
    engine.RunFrames(6);
    // If the wind still blew, these 6 frames would add about 300 × 0.02 × 0.1 = 0.6 with a step of
    // 0.02 s, far more than the margin allows.
    EXPECT_NEAR(VelocityX(part), glideSpeed, 0.02f);
}

TEST(WindManager, TheStrengthIsTheOneOfTheMomentThePartWasSpawned) {
    Engine engine;
    WindScene game(engine, 60);
    engine.Frame();
    SandwichStackPart* first = game.Active();
    game.wind->windStrength = -60;  // after the first spawn, before its drop
    game.DropAndFall(0.3f);
    EXPECT_GT(VelocityX(first), 0);
    ASSERT_TRUE(game.s.RunUntil([&] { return game.spawned.size() == 2; }));
    SandwichStackPart* second = game.Active();
    game.DropAndFall(0.3f);
    EXPECT_LT(VelocityX(second), 0);
}

TEST(WindManager, APartSpawnedWhileTheWindIsOffGetsNone) {
    Engine engine;
    WindScene game(engine, 60);
    // Switched off before the frame that spawns the first part, so the wind misses that spawn.
    // Switching it back on before the drop must not make up for it.
    game.wind->SetEnabled(false);
    engine.Frame();
    SandwichStackPart* calm = game.Active();
    game.wind->SetEnabled(true);
    game.DropAndFall(0.3f);
    EXPECT_EQ(VelocityX(calm), 0.f);
    ASSERT_TRUE(game.s.RunUntil([&] { return game.spawned.size() == 2; }));
    game.DropAndFall(0.3f);
    EXPECT_GT(VelocityX(game.Active()), 0) << "once on again, the next part is blown";
}

TEST(WindManager, APartDestroyedInTheAirEndsItsWindQuietly) {
    Engine engine;
    WindScene game(engine, 60);
    engine.Frame();
    SandwichStackPart* part = game.Active();
    game.DropAndFall(0.1f);
    // Starts only after the fall, so that just the lines logged from the destruction to the next
    // spawn are judged.
    LogCapture log;
    engine.activeScene().Destroy(part->gameObject());
    ASSERT_TRUE(game.s.RunUntil([&] { return game.spawned.size() == 2; }));
    EXPECT_TRUE(log.Lines().empty());
    game.DropAndFall(0.3f);
    EXPECT_GT(VelocityX(game.Active()), 0) << "the wind goes on for the next part";
}
