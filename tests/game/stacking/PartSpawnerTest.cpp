/*
 * Takes a part spawner through its cycle of spawning, swinging, dropping and waiting for the next
 * part, with the engine stepped frame by frame. SpawnerScene sets up the stack's object with a
 * spawner and notes each spawned part with its time, so a test can work out from its settings
 * where a part should be, how fast it should fall or when the next one is due. The first frame
 * spawns the first part and comes before anything else is measured. Drop force and modifiers take
 * effect with Tracker::GameStartDelegate, so tests about them invoke it after that frame and
 * before the drop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "StackingTestScene.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/TempDataFolder.h"
#include "game/foundation/AnimationCurveAsset.h"
#include "game/presentation/ThemeManager.h"
#include "game/rules/ModifiersManager.h"
#include "game/rules/Tracker.h"
#include "game/stacking/GameEvents.h"
#include "game/stacking/PartSpawner.h"
#include "game/stacking/TapInputDetector.h"

using namespace engine;
using namespace stacking_test;

namespace {
std::shared_ptr<AnimationCurveAsset> Curve(AnimationCurve curve) {
    return std::make_shared<AnimationCurveAsset>(std::make_shared<AnimationCurve>(std::move(curve)));
}

// x = s - 3 along the first ten seconds of a swing.
const AnimationCurve kSwing = AnimationCurve::Linear(0, -3, 10, 7);

// The defaults make both speed factors 1, so a part follows its curve in plain game time. Tests
// name just the fields they change, and designated initialisers must keep the order of declaration
// used here.
struct SpawnerSettings {
    float respawnDelay = 1;
    float speedByEntries = 1;
    float speedOverTime = 1;
    Vector3 spawnPoint{0, 10, 0};
    std::vector<SandwichStackPartTemplate> parts{PartTemplate(Type::Bread, true)};
};

// The stack's object with a spawner on it, as the stacking scene has it; every spawned part is noted.
struct SpawnerScene {
    SpawnerScene(Engine& engine, SpawnerSettings settings = {})
        : s(engine, [&](GameObject& sandwich) {
              spawner = sandwich.AddComponent<PartSpawner>();
              GameObject* point = engine.activeScene().CreateObject("SpawnPoint");
              point->transform()->SetPosition(settings.spawnPoint);
              spawner->spawnLocation = point->transform();
              spawner->respawnDelay = settings.respawnDelay;
              // Flat curves turn both factors into fixed numbers, so neither the stack's size nor
              // the time played disturbs the expected position.
              spawner->partSpeedCurve = Curve(AnimationCurve::Constant(0, 1, settings.speedByEntries));
              spawner->speedIncreaseOverTime = Curve(AnimationCurve::Constant(0, 1, settings.speedOverTime));
              // With a single curve on offer, the random choice of a swing has one outcome and the
              // path is known beforehand.
              spawner->allCurves = {Curve(kSwing)};
              spawner->allSandwichParts = settings.parts;
              spawner->defaultLandedParticles = ParticlesTemplate("DefaultLanded");
              // The listeners hold this, so a SpawnerScene has to stay where it was constructed
              // and must not be copied or moved.
              spawner->AddOnSpawnPart([this](SandwichStackPart* part) {
                  spawned.push_back(part);
                  spawnTimes.push_back(Time::time());
              });
              spawner->OnDrop.Wire([this] { ++drops; });
          }) {}

    // The latest part stays the answer after it has been dropped, up to the moment the next one is
    // spawned. It is null before the first frame.
    SandwichStackPart* Active() const { return spawned.empty() ? nullptr : spawned.back(); }

    PartSpawner* spawner = nullptr;
    std::vector<SandwichStackPart*> spawned;
    std::vector<float> spawnTimes;
    int drops = 0;
    // This member has to be declared last. Its constructor runs the setup above, which assigns
    // spawner and fills in the listeners; were it first, the initialisers of the other members
    // would run afterwards and set spawner back to null.
    StackScene s;
};
}  // namespace

TEST(PartSpawner, TheFirstPartIsAStartPartAndLaterOnesComeFromTheWholeList) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Random::InitState(seed);
        Engine engine;
        // The bread stands second in the list, so a spawner that simply took the first entry would
        // start with cheese and fail.
        SpawnerScene game(engine, {.respawnDelay = 0.1f,
                                   .parts = {PartTemplate(Type::Cheese), PartTemplate(Type::Bread, true),
                                             PartTemplate(Type::Egg), PartTemplate(Type::Meat)}});
        engine.Frame();
        ASSERT_EQ(game.spawned.size(), 1u);
        EXPECT_EQ(game.Active()->ingredientType, Type::Bread) << "seed " << seed;
        EXPECT_TRUE(game.Active()->startPart);

        std::vector<Type> later;
        while (later.size() < 40) {
            game.spawner->DropPart();
            // The start part is not in later, hence the 2: with none collected yet, the next spawn
            // brings the total to two. The drop is needed each time, as no new part comes while
            // one is active.
            ASSERT_TRUE(game.s.RunUntil([&] { return game.spawned.size() == later.size() + 2; }));
            later.push_back(game.Active()->ingredientType);
        }
        // Four templates drawn with even odds would leave bread out of 40 draws about once in
        // 100,000 runs, and the fixed seeds make each run repeatable.
        EXPECT_NE(std::count(later.begin(), later.end(), Type::Bread), 0) << "start templates stay in play";
        EXPECT_NE(std::count(later.begin(), later.end(), Type::Meat), 0);
    }
}

TEST(PartSpawner, SpawnsUnderItsOwnObjectKinematicWithTheDefaultLandingEffectThenBeginsTheGame) {
    Engine engine;
    SpawnerScene game(engine);
    int beginnings = 0;
    // The listener has to be in place before the first frame, because both the spawn and the event
    // happen within it.
    game.spawner->OnBeginGame.AddListener([&] {
        ++beginnings;
        EXPECT_EQ(game.spawned.size(), 1u) << "after the first part is spawned";
    });
    engine.Frame();

    EXPECT_EQ(beginnings, 1);
    SandwichStackPart* part = game.Active();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->transform()->parent(), game.s.sandwich->transform());
    EXPECT_EQ(part->Rigidbody()->bodyType(), RigidbodyType2D::Kinematic);
    ASSERT_TRUE(part->landedParticles);
    EXPECT_EQ(part->landedParticles->gameObject()->name, "DefaultLanded");

    game.spawner->Spawn();  // a part is active: ignored
    engine.RunFrames(60);
    EXPECT_EQ(game.spawned.size(), 1u);
    EXPECT_EQ(beginnings, 1);
}

TEST(PartSpawner, ThePartSwingsAlongItsCurveScaledByBothSpeedFactors) {
    struct Case {
        float byEntries, overTime, factor;
    };
    for (Case c : {Case{1, 1, 1}, Case{2, 1, 2}, Case{1, 0.5f, 0.5f}, Case{2, 1.5f, 3}}) {
        Engine engine;
        SpawnerScene game(engine, {.speedByEntries = c.byEntries, .speedOverTime = c.overTime});
        // One frame spawns the part and 45 more let it swing, which is 0.75 s at 60 frames a
        // second. With a factor of 3 the curve is read at 2.25 s, giving x = -0.75.
        engine.RunFrames(1 + 45);
        const float swung = Time::time() - game.spawnTimes[0];
        const Vector3 at = game.Active()->transform()->position();
        EXPECT_NEAR(at.x, kSwing.Evaluate(swung * c.factor), 1e-4) << "factor " << c.factor;
        EXPECT_NEAR(at.y, 10, 1e-5);
        EXPECT_NEAR(at.z, -0.01f, 1e-6) << "one entry: the bottom part";
    }
}

TEST(PartSpawner, EachEntryBringsTheSwingingPartNearerTheViewer) {
    Engine engine;
    SpawnerScene game(engine);
    engine.Frame();
    // The added parts are kinematic and stand far to the side at x = 20, so they neither fall nor
    // touch the swinging part. Only their number matters: nine and the bottom part make ten
    // entries, and at 0.01 each z becomes -0.1.
    for (int i = 0; i < 9; ++i)
        game.s.stack->AddSandwichPart(
            game.s.Part(PartTemplate(Type::Egg, false, RigidbodyType2D::Kinematic), {20, 1.f + i, 0}));
    // The depth changes when the spawner next moves its part, so a frame has to pass before it is
    // read.
    engine.Frame();
    ASSERT_EQ(game.s.stack->GetStackSize(), 10);
    EXPECT_NEAR(game.Active()->transform()->position().z, -0.1f, 1e-6);
}

TEST(PartSpawner, ADropPushesThePartDownWithTheForceSetAtGameStart) {
    struct Case {
        bool gameStarted;
        float dropForce;
        float appliedForce;
    };
    // The last case drops without a game start: the spawner's dropForce is 50, yet the part gets
    // gravity alone, since the force is taken over only when the game starts.
    for (Case c : {Case{true, 1, 1}, Case{true, 50, 50}, Case{false, 50, 0}}) {
        std::vector<Type> dropped;
        Listening<Type> hub(GameEvents::OnDropPart, [&](Type t) { dropped.push_back(t); });
        Engine engine;
        SpawnerScene game(engine);
        game.spawner->dropForce = c.dropForce;
        // The spawner must have run its first frame before the start signal, both to be listening
        // for it and to have a part to drop.
        engine.Frame();
        if (c.gameStarted) Tracker::GameStartDelegate.Invoke();
        SandwichStackPart* part = game.Active();

        game.spawner->DropPart();
        EXPECT_EQ(part->Rigidbody()->bodyType(), RigidbodyType2D::Dynamic);
        EXPECT_EQ(game.drops, 1);
        EXPECT_EQ(dropped, std::vector<Type>{Type::Bread});
        engine.Frame(Time::fixedDeltaTime());  // exactly one physics step

        // Gravity plus the force over one step, on the body's 1 kg.
        const float expected = -Time::fixedDeltaTime() * (9.81f + c.appliedForce);
        EXPECT_NEAR(part->Rigidbody()->velocity().y, expected, 1e-4) << "force " << c.appliedForce;
    }
}

TEST(PartSpawner, TheNextPartComesAfterTheRespawnDelayInGameTimeWhetherOrNotTheLastOneLanded) {
    Engine engine;
    SpawnerScene game(engine, {.respawnDelay = 1});
    engine.Frame();
    // At half speed one second of game time takes two seconds of real time, which shows which
    // clock the delay follows.
    Time::SetTimeScale(0.5f);
    SandwichStackPart* first = game.Active();
    game.spawner->DropPart();
    const float droppedAt = Time::time();
    const float droppedAtReal = Time::unscaledTime();

    ASSERT_TRUE(game.s.RunUntil([&] { return game.spawned.size() == 2; }));
    EXPECT_GE(game.spawnTimes[1] - droppedAt, 1.0f - 1e-4);
    // The delay ends on a whole frame, so it may overshoot by one. At this time scale a frame is
    // 0.5 / 60 s of game time.
    EXPECT_LT(game.spawnTimes[1] - droppedAt, 1.0f + 0.5f / 60 + 1e-4);
    EXPECT_NEAR(Time::unscaledTime() - droppedAtReal, 2.0f, 1.0f / 60 + 1e-4)
        << "stretched by the time scale";
    // With no drop force set, one second of falling from y = 10 covers about 4.9 units, so the
    // first part is still in the air when the second appears.
    EXPECT_FALSE(first->Landed());
    // Spawned after the frame's updates, yet already on its curve rather than at the spawn point's x.
    EXPECT_NEAR(game.Active()->transform()->position().x, kSwing.Evaluate(0), 1e-5);
}

TEST(PartSpawner, ATapDuringTheRespawnDelayIsIgnoredAndDoesNotShortenIt) {
    ScriptedInput input;
    Engine engine;
    // The engine keeps a pointer to the input, which is why input is declared before it and
    // outlives it.
    engine.SetInputSource(&input);
    SpawnerScene game(engine, {.respawnDelay = 1});
    auto* taps = engine.activeScene().CreateObject("Input")->AddComponent<TapInputDetector>();
    PartSpawner* spawner = game.spawner;
    taps->OnTap.Wire([spawner] { spawner->DropPart(); });
    input.AddTap(5, {270, 480});   // drops, on frame 6
    input.AddTap(20, {270, 480});  // during the delay
    input.AddTap(40, {270, 480});

    engine.RunFrames(50);
    EXPECT_EQ(game.drops, 1);
    EXPECT_EQ(game.spawned.size(), 1u);
    ASSERT_TRUE(game.s.RunUntil([&] { return game.spawned.size() == 2; }));
    // Frame 6 is 6 / 60 s and the delay adds 60 / 60 s, which makes 66 / 60. Had a tap restarted
    // the delay, the part would come clearly later; had one cut it short, clearly earlier.
    EXPECT_NEAR(game.spawnTimes[1], 66.0f / 60, 1.5f / 60) << "one second after the drop on frame 6";

    // Taps are scripted by frame number, so this one is set two frames ahead of the current one.
    // It shows that taps work again once a new part hangs there.
    input.AddTap(Time::frameCount() + 2, {270, 480});
    engine.RunFrames(5);
    EXPECT_EQ(game.drops, 2);
}

TEST(PartSpawner, APartSpawnedHereThatLandsRaisesTheSpawnersHitEvents) {
    Engine engine;
    SpawnerScene game(engine, {.spawnPoint = {0, 1.5f, 0}});
    // The curve has to be replaced before the first frame, since the part spawned then starts on
    // it. Constant zero keeps x at 0, so the drop can't miss the stack.
    game.spawner->allCurves = {Curve(AnimationCurve::Constant(0, 1, 0))};  // hangs straight above the stack
    int hits = 0;
    std::vector<GameObject*> hitObjects;
    game.spawner->OnHitStack.AddListener([&] { ++hits; });
    game.spawner->OnHitStackWithObject.AddListener([&](GameObject* o) { hitObjects.push_back(o); });
    engine.Frame();
    SandwichStackPart* part = game.Active();

    game.spawner->DropPart();
    ASSERT_TRUE(game.s.RunUntil([&] { return part->Landed(); }));
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(hitObjects, std::vector<GameObject*>{part->gameObject()});
}

TEST(PartSpawner, ItLeavesTheGameStartListWhenDestroyed) {
    Engine engine;
    SpawnerScene game(engine);
    engine.Frame();
    const size_t joined = Tracker::GameStartDelegate.Count();
    engine::Destroy(game.spawner);
    // Destroy takes effect as the frame runs, so the count is read only afterwards. It is compared
    // with the earlier count because other objects may be on the list too.
    engine.Frame();
    EXPECT_EQ(Tracker::GameStartDelegate.Count(), joined - 1);
}

TEST(PartSpawner, ModifiersReadAtGameStartSetTheDropForceAndTheSwingSpeed) {
    struct Case {
        bool strongerDrop, fasterSwing;
        float appliedForce, speedFactor;
    };
    for (Case c : {Case{false, false, 3, 1}, Case{true, false, 250, 1}, Case{false, true, 3, 2},
                   Case{true, true, 250, 2}}) {
        SCOPED_TRACE(std::to_string(c.strongerDrop) + std::to_string(c.fasterSwing));
        Engine engine;
        auto* registry = engine.activeScene().CreateObject("Modifiers")->AddComponent<ModifiersManager>();
        // Both modifiers are set before the game start signal, the moment at which the spawner
        // reads them. The stronger drop replaces the set force of 3 by 250, and the faster swing
        // doubles the speed.
        registry->SetModifier(GameplayModifiers::IncreaseDroppingForce, c.strongerDrop);
        registry->SetModifier(GameplayModifiers::IncreaseMovementSpeed, c.fasterSwing);
        SpawnerScene game(engine);
        game.spawner->dropForce = 3;
        engine.Frame();
        Tracker::GameStartDelegate.Invoke();
        // Switching now changes nothing until the next game start.
        registry->SetModifier(GameplayModifiers::IncreaseMovementSpeed, !c.fasterSwing);
        engine.RunFrames(30);
        // The signal came straight after the spawning frame, so the whole swing runs at one speed.
        // After 30 frames, or 0.5 s, a factor of 2 reads the curve at 1 s and gives x = -2.
        const float swung = Time::time() - game.spawnTimes[0];
        EXPECT_NEAR(game.Active()->transform()->position().x, kSwing.Evaluate(swung * c.speedFactor), 1e-4);

        SandwichStackPart* part = game.Active();
        game.spawner->DropPart();
        engine.Frame(Time::fixedDeltaTime());
        EXPECT_NEAR(part->Rigidbody()->velocity().y, -Time::fixedDeltaTime() * (9.81f + c.appliedForce), 1e-3);
    }
}

TEST(PartSpawner, EachSpawnedPartTakesTheLandingEffectOfTheThemeInForceThen) {
    engine::test::TempDataFolder data;  // the theme manager reads the stored choice
    // The current theme outlives a single test, so it is reset here and again at the end. The
    // temporary folder comes first, so that the stored choice is read from there.
    ThemeManager::ResetCurrentTheme();
    Engine engine;
    SpawnerScene game(engine, {.respawnDelay = 0.1f});
    auto city = std::make_shared<GameTheme>();  // no landing effect of its own
    auto space = std::make_shared<GameTheme>();
    space->landedParticles = ParticlesTemplate("Stardust");
    {
        engine.activeScene().BeginBuild();
        engine.activeScene().CreateObject("Themes")->AddComponent<ThemeManager>()->themes = {city, space};
        engine.activeScene().EndBuild();
    }
    engine.Frame();
    ASSERT_EQ(game.spawned.size(), 1u);
    // The city theme brings no landing effect, so the part falls back to the spawner's default.
    EXPECT_EQ(game.Active()->landedParticles->gameObject()->name, "DefaultLanded");

    // The switch to space comes while this part swings: it keeps its effect, the next part has space's.
    ThemeManager::Instance->MidGameSetupTheme(space);
    EXPECT_EQ(game.Active()->landedParticles->gameObject()->name, "DefaultLanded");
    game.spawner->DropPart();
    // The effect is fixed when a part is spawned, so the new theme shows only on the part that
    // follows the drop.
    ASSERT_TRUE(game.s.RunUntil([&] { return game.spawned.size() == 2; }));
    ASSERT_TRUE(game.Active()->landedParticles);
    EXPECT_EQ(game.Active()->landedParticles->gameObject()->name, "Stardust");
    ThemeManager::ResetCurrentTheme();
}
