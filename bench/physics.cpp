// One physics step of 1,000 boxes standing in columns on a ground, through our engine (Rigidbody2D and
// BoxCollider2D objects, transform sync both ways, contact delivery) and through plain Box2D. Sleeping is
// off in both, so every step moves every body: the wrapper's worst case. Prints wrapper / raw at the end.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr float kStep = 0.02f;
constexpr int kSteps = 1000;  // both runs simulate the same 20 seconds
constexpr float kGroundWidth = kColumns * 1.5f + 10;
constexpr const char* kWrapped = "EngineWorldStep";
constexpr const char* kRaw = "RawBox2DStep";

engine::Vector2 Slot(int column, int row) {
    return {(static_cast<float>(column) - kColumns / 2.f) * 1.5f, 0.5f + static_cast<float>(row)};
}

void EngineWorldStep(benchmark::State& state) {
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    engine::GameObject* ground = scene.CreateObject("ground");
    ground->transform()->SetPosition({0, -0.5f});
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({kGroundWidth, 1});
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            engine::GameObject* box = scene.CreateObject("box");
            box->transform()->SetPosition(Slot(c, r));
            box->AddComponent<engine::Rigidbody2D>();
            box->AddComponent<engine::BoxCollider2D>();
        }
    }
    engine::PhysicsWorld& world = scene.Physics();
    world.world().SetAllowSleeping(false);
    for (auto _ : state) {
        world.Step(kStep);
        world.DeliverContacts();
    }
    state.counters["bodies"] = world.world().GetBodyCount();
}

void RawBox2DStep(benchmark::State& state) {
    // The same bodies as the engine makes: mass 1, angular damping 0.05, friction 0.4.
    b2World world(b2Vec2(0, -9.81f));
    world.SetAllowSleeping(false);
    b2BodyDef groundDef;
    groundDef.position.Set(0, -0.5f);
    b2PolygonShape groundShape;
    groundShape.SetAsBox(kGroundWidth / 2, 0.5f);
    b2FixtureDef groundFixture;
    groundFixture.shape = &groundShape;
    groundFixture.friction = 0.4f;
    world.CreateBody(&groundDef)->CreateFixture(&groundFixture);

    b2PolygonShape boxShape;
    boxShape.SetAsBox(0.5f, 0.5f);
    b2FixtureDef boxFixture;
    boxFixture.shape = &boxShape;
    boxFixture.density = 1;
    boxFixture.friction = 0.4f;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            const engine::Vector2 p = Slot(c, r);
            def.position.Set(p.x, p.y);
            def.angularDamping = 0.05f;
            world.CreateBody(&def)->CreateFixture(&boxFixture);
        }
    }
    for (auto _ : state) world.Step(kStep, 8, 3);
    state.counters["bodies"] = world.GetBodyCount();
}

// Keeps each benchmark's time per step so the ratio can be printed once both have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                perStep[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perStep;
};
}  // namespace

BENCHMARK(EngineWorldStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawBox2DStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto wrapped = reporter.perStep.find(kWrapped);
    const auto raw = reporter.perStep.find(kRaw);
    if (wrapped != reporter.perStep.end() && raw != reporter.perStep.end() && raw->second > 0)
        std::printf("wrapper/raw ratio: %.3f (target <= 1.15)\n", wrapped->second / raw->second);
    benchmark::Shutdown();
    return 0;
}
