// Cost of the SDL front end. One 540×960 frame of a game in progress drawn offscreen by the software
// renderer, which needs no display (target: under 30 ms). One frame of a game's first seconds drawn again
// and again in the game's window (hidden): drawing alone (callgrind counts it steadily on a busy machine).
// Whole frames with a 200-part tower, engine update and drawing together with no vsync wait (target:
// median CPU time under 4 ms). Window frames are drawn in the game's window (hidden) when there is a
// display, else on the software renderer; the label names the renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/AutoplayBot.h"
#include "content/ArtCatalog.h"
#include "content/ContentPaths.h"
#include "content/GameContent.h"
#include "content/IngredientTemplates.h"
#include "content/WidgetLooks.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/storage/DataFolder.h"
#include "game/stacking/SandwichStack.h"
#include "game/stacking/SandwichStackPart.h"
#include "platform/sdl/GameWindow.h"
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

// The game's pictures, as the window draws them.
platform::RendererOptions GameArt() {
    platform::RendererOptions o;
    o.artDir = ContentArtDir();
    o.pictures = LoadArtCatalog(o.artDir);
    o.widgets = GameWidgetLooks();
    return o;
}

// Where the tower frames are drawn: the game's own window, hidden and without vsync, when there is a
// display; else the software renderer offscreen.
class FrameTarget {
public:
    FrameTarget() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            video_ = true;
            window_.emplace(platform::GameWindow::Settings{"bench", false, true, false});
            if (!window_->renderer()) window_.reset();
        }
        if (!window_) offscreen_.emplace(540, 960);
    }
    ~FrameTarget() {
        window_.reset();
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Renderer* renderer() const { return window_ ? window_->renderer() : offscreen_->renderer(); }
    platform::RendererOptions options() const {
        platform::RendererOptions o = GameArt();
        o.fadedEdges = !(window_ && window_->multisampled());
        return o;
    }
    std::string name() const { return window_ ? window_->rendererName() + " window" : "software offscreen"; }
    void Present() const {
        if (window_)
            SDL_RenderPresent(renderer());
        else
            SDL_RenderFlush(renderer());
    }

private:
    bool video_ = false;
    std::optional<platform::GameWindow> window_;
    std::optional<platform::OffscreenTarget> offscreen_;
};

engine::GameObject* FindWith(engine::Engine& engine, bool (*match)(engine::GameObject&)) {
    for (engine::GameObject* o : engine.activeScene().AllObjects())
        if (match(*o)) return o;
    return nullptr;
}

// A stacking game the bot has played for some frames, in a scratch data folder.
class BotPlayedGame {
public:
    explicit BotPlayedGame(int frames) {
        engine::Log::SetQuiet(true);
        engine::Random::InitState(3);
        engine_.SetInputSource(&bot_);
        engine_.LoadSceneNow("StackingGame");
        engine_.RunFrames(frames);
    }
    ~BotPlayedGame() { engine_.SetInputSource(nullptr); }
    engine::Engine& engine() { return engine_; }

private:
    ScratchDataFolder data_;
    const GameContent content_ = RegisterGameContent();
    engine::Engine engine_;
    AutoplayBot bot_{0.9f, 3};
};

void SoftwareFrame(benchmark::State& state) {
    BotPlayedGame game(1500);  // 25 seconds of play: a tower, a swinging part, crumbs
    platform::OffscreenTarget target(540, 960);
    platform::Renderer renderer(target.renderer(), GameArt());
    for (auto _ : state) {
        renderer.Draw(game.engine());
        SDL_RenderFlush(target.renderer());
    }
}

// One frame of a game in its first seconds (the kitchen lamp's glow in view) drawn again and again in the
// hidden window (else offscreen): the cost of drawing alone.
void HeldFrame(benchmark::State& state) {
    BotPlayedGame game(300);
    engine::Engine& engine = game.engine();
    const FrameTarget target;
    {
        platform::Renderer renderer(target.renderer(), target.options());
        // The pictures are rasterised in the first frames; the loop measures drawing alone.
        for (int i = 0; i < 3; ++i) {
            renderer.Draw(engine);
            target.Present();
        }
        for (auto _ : state) {
            renderer.Draw(engine);
            target.Present();
        }
    }
    state.SetLabel(target.name());
}

void TowerFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    ScratchDataFolder data;
    const GameContent content = RegisterGameContent();
    engine::Engine engine;
    engine::Random::InitState(5);
    engine.LoadSceneNow("StackingGame");
    auto* stack = FindWith(engine, [](engine::GameObject& o) {
                      return o.GetComponent<SandwichStack>() != nullptr;
                  })->GetComponent<SandwichStack>();
    engine.Frame();
    // Stacked straight up on the plate; the stack freezes all but the newest few, as in a real game.
    float y = stack->bottomPart->Height();
    for (int i = 0; i < kTowerParts; ++i) {
        const IngredientDesign& design =
            content.tuning->ingredients[static_cast<size_t>(i) % content.tuning->ingredients.size()];
        engine::GameObject* part =
            engine::Instantiate(MakeIngredientTemplate(design).recipe(), {0, y + design.height / 2, 0}, 0);
        stack->AddSandwichPart(part->GetComponent<SandwichStackPart>());
        y += design.height;
    }
    engine.RunFrames(180);  // the camera climbs to the top
    const FrameTarget target;
    {
        platform::Renderer renderer(target.renderer(), target.options());
        for (auto _ : state) {
            engine.Frame();
            renderer.Draw(engine);
            target.Present();
        }
    }
    state.counters["parts"] = stack->GetStackSize() - 1;
    state.SetLabel(target.name());
}
}  // namespace

BENCHMARK(SoftwareFrame)->Name("Render/SoftwareFrame540x960")->Unit(benchmark::kMillisecond);
BENCHMARK(HeldFrame)
    ->Name("Render/HeldFrame")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(TowerFrame)
    ->Name("Render/TowerFrame200Parts")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
