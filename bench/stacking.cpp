// The stacking game, headless: (1) a whole skill-1 bot game, reported as simulated seconds per wall second;
// (2) one frame with a 50- and a 1,000-entry stack (the game's walks, transform sync and Box2D) against raw
// Box2D stepping the same bodies the same number of times.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/AutoplayBot.h"
#include "content/GameContent.h"
#include "content/IngredientTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/DataFolder.h"
#include "game/rules/Tracker.h"
#include "game/stacking/SandwichStack.h"
#include "game/stacking/SandwichStackPart.h"

namespace {
constexpr float kFrame = 1.f / 60.f;

const GameContent& Content() {
    static const GameContent content = [] {
        engine::DataFolder::SetOverride(std::filesystem::temp_directory_path() / "crumbtower-bench-data");
        engine::Log::SetQuiet(true);
        return RegisterGameContent(Sound::Off);
    }();
    return content;
}

void WholeBotGame(benchmark::State& state) {
    Content();
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        engine::Engine engine;
        engine::Random::InitState(3);
        AutoplayBot bot(1.f, 3);
        engine.SetInputSource(&bot);
        engine.LoadSceneNow("StackingGame");
        bool ended = false;
        const auto id = Tracker::GameEndDelegate.Add([&] { ended = true; });
        const auto start = std::chrono::steady_clock::now();
        while (!ended && engine::Time::time() < 900) engine.Frame();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += engine::Time::time();
        Tracker::GameEndDelegate.Remove(id);
    }
    state.counters["simulated_per_wall_second"] = simulated / wall;
}

// Lands `entries` parts on the plate, as the game would have, so the stack freezes all but the newest.
SandwichStack* BuildTallStack(engine::Engine& engine, int entries) {
    engine.LoadSceneNow("StackingGame");
    engine.Frame();
    SandwichStack* stack = nullptr;
    for (engine::GameObject* o : engine.activeScene().AllObjects())
        if (auto* s = o->GetComponent<SandwichStack>()) stack = s;
    const auto& designs = Content().tuning->ingredients;
    float y = 0;
    for (int i = 0; i < entries; ++i) {
        const IngredientDesign& design = designs[static_cast<size_t>(i) % designs.size()];
        y += design.height / 2;
        engine::GameObject* part =
            engine::Instantiate(MakeIngredientTemplate(design).recipe(), {0, y, 0}, 0, stack->transform());
        y += design.height / 2;
        stack->AddSandwichPart(part->GetComponent<SandwichStackPart>());
    }
    engine.RunFrames(120);  // let the newest parts settle
    return stack;
}

void FrameWithTallStack(benchmark::State& state) {
    Content();
    engine::Engine engine;
    engine::Random::InitState(1);
    BuildTallStack(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) engine.Frame(kFrame);
    state.counters["bodies"] = engine.activeScene().Physics().world().GetBodyCount();
}

// The same bodies in a bare b2World: their shapes and poses copied from the engine's world.
void RawBox2DTallStack(benchmark::State& state) {
    Content();
    engine::Engine engine;
    engine::Random::InitState(1);
    BuildTallStack(engine, static_cast<int>(state.range(0)));
    b2World raw(b2Vec2(0, -9.81f));
    for (b2Body* b = engine.activeScene().Physics().world().GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.angularDamping = b->GetAngularDamping();
        b2Body* copy = raw.CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.isSensor = f->IsSensor();
            copy->CreateFixture(&fd);
        }
        b2MassData mass;
        b->GetMassData(&mass);
        copy->SetMassData(&mass);
    }
    // A frame of 1/60 s takes 5 steps of 0.02 s every 6 frames.
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 6 != 0) raw.Step(0.02f, 8, 3);
    }
    state.counters["bodies"] = raw.GetBodyCount();
}
}  // namespace

BENCHMARK(WholeBotGame)->Name("Stacking/WholeBotGameSkill1")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FrameWithTallStack)->Name("Stacking/FrameWithStack")->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawBox2DTallStack)->Name("Stacking/RawBox2DSameBodies")->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
