// Cost of the SDL front end on the software renderer, which needs no display: one 540×960 frame of a game
// in progress drawn offscreen (target: under 30 ms), and whole frames with a 200-part tower, engine update
// and drawing together with no vsync wait (target: median under 4 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AutoplayBot.h"
#include "content/GameContent.h"
#include "content/IngredientTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/storage/DataFolder.h"
#include "game/stacking/SandwichStack.h"
#include "game/stacking/SandwichStackPart.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/Renderer.h"

namespace {
constexpr int kTowerParts = 200;

// Saves of the benchmark's games go to a folder of their own, removed afterwards.
class ScratchDataFolder {
public:
    ScratchDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumbtower-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        engine::DataFolder::SetOverride(path_);
    }
    ~ScratchDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::filesystem::path path_;
};

engine::GameObject* FindWith(engine::Engine& engine, bool (*match)(engine::GameObject&)) {
    for (engine::GameObject* o : engine.activeScene().AllObjects())
        if (match(*o)) return o;
    return nullptr;
}

void SoftwareFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    ScratchDataFolder data;
    const GameContent content = RegisterGameContent();
    engine::Engine engine;
    engine::Random::InitState(3);
    AutoplayBot bot(0.9f, 3);
    engine.SetInputSource(&bot);
    engine.LoadSceneNow("StackingGame");
    engine.RunFrames(1500);  // 25 seconds of play: a tower, a swinging part, crumbs
    platform::OffscreenTarget target(540, 960);
    platform::Renderer renderer(target.renderer(), {});
    for (auto _ : state) {
        renderer.Draw(engine);
        SDL_RenderFlush(target.renderer());
    }
    engine.SetInputSource(nullptr);
}

void TowerFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    ScratchDataFolder data;
    const GameContent content = RegisterGameContent();
    engine::Engine engine;
    engine::Random::InitState(5);
    engine.LoadSceneNow("StackingGame");
    auto* stack = FindWith(engine, [](engine::GameObject& o) { return o.GetComponent<SandwichStack>() != nullptr; })
                      ->GetComponent<SandwichStack>();
    engine.Frame();
    // Stacked straight up on the plate; the stack freezes all but the newest few, as in a real game.
    float y = stack->bottomPart->Height();
    for (int i = 0; i < kTowerParts; ++i) {
        const IngredientDesign& design = content.tuning->ingredients[static_cast<size_t>(i) % content.tuning->ingredients.size()];
        engine::GameObject* part =
            engine::Instantiate(MakeIngredientTemplate(design).recipe(), {0, y + design.height / 2, 0}, 0);
        stack->AddSandwichPart(part->GetComponent<SandwichStackPart>());
        y += design.height;
    }
    engine.RunFrames(180);  // the camera climbs to the top
    platform::OffscreenTarget target(540, 960);
    platform::Renderer renderer(target.renderer(), {});
    for (auto _ : state) {
        engine.Frame();
        renderer.Draw(engine);
        SDL_RenderFlush(target.renderer());
    }
    state.counters["parts"] = stack->GetStackSize() - 1;
}
}  // namespace

BENCHMARK(SoftwareFrame)->Name("Render/SoftwareFrame540x960")->Unit(benchmark::kMillisecond);
BENCHMARK(TowerFrame)
    ->Name("Render/TowerFrame200Parts")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
