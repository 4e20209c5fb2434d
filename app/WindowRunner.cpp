#include "app/WindowRunner.h"

#include <optional>

#include "app/AutoplayBot.h"
#include "app/GameSetup.h"
#include "app/ScriptRunner.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/audio/AudioMixerBackend.h"

namespace {
// Closing the window waits this many frames at most for the last save to reach the disk.
constexpr int kMaxSaveFrames = 600;
}  // namespace

int RunWindowed(const CommandLine& command) {
    // Some behaviours log information every frame; a release game keeps stderr for warnings and errors.
    engine::Log::SetQuiet(!engine::Debug::isDebugBuild());
    std::optional<InputScript> script = LoadCommandScript(command);
    if (!command.scriptFile.empty() && !script) return 2;
    GameSetup setup(command);
    if (!setup.ready()) return setup.RefuseStart();
    engine::Engine engine(std::make_unique<engine::RealClock>());
    engine::Random::InitState(setup.seed());
    std::optional<AutoplayBot> bot;
    if (command.autoplay) {
        bot.emplace(command.skill, setup.seed());
        bot->SetUsePowerups(command.botPowerups);
    }
    GameSetup::SwitchOnModifiers(engine, command.modifiers);
    if (!engine.LoadSceneNow(setup.StartScene())) return 2;

    platform::WindowOptions options;
    options.fullscreen = command.fullscreen;
    options.renderer = setup.rendererOptions();
    options.extraInput = script ? &script->input() : bot ? static_cast<engine::InputSource*>(&*bot) : nullptr;
    platform::AudioMixerBackend audio;  // silent, with one log line, when there is no sound device
    options.everyFrame = [&audio] { audio.Update(); };
    return platform::RunWindow(options, engine, [&engine] { GameSetup::FlushSaves(engine, kMaxSaveFrames); });
}
