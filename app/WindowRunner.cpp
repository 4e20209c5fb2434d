#include "app/WindowRunner.h"

#include <chrono>
#include <future>
#include <memory>
#include <optional>

#include "app/AutoplayBot.h"
#include "app/GameSetup.h"
#include "app/ScriptRunner.h"
#include "content/SceneAudio.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "platform/desktop/XdgOpen.h"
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
    // A person at the desktop: the privacy policy and the store page open in their browser. Scripted runs
    // leave the browser alone.
    if (command.scriptFile.empty() && !command.autoplay) engine::Application::SetUrlOpener(platform::XdgOpen::Open);
    engine::Engine engine(std::make_unique<engine::RealClock>());
    engine::Random::InitState(setup.seed());
    std::optional<AutoplayBot> bot;
    if (command.autoplay) {
        bot.emplace(command.skill, setup.seed());
        bot->SetUsePowerups(command.botPowerups);
    }
    GameSetup::SwitchOnModifiers(engine, command.modifiers);
    setup.AttachAds();
    const std::string startScene = setup.StartScene();
    if (startScene == "AccountLoader" || startScene == "TitleScene") SceneAudio::PrepareTitleSounds();
    if (!engine::SceneManager::IsRegistered(startScene)) {
        engine.LoadSceneNow(startScene);  // says which scene is missing
        return 2;
    }

    platform::WindowOptions options;
    options.title = "Crumbtower";
    options.fullscreen = command.fullscreen;
    options.renderer = setup.rendererOptions();
    options.rendererChoice = command.renderer == "gl"         ? platform::RendererChoice::Gl
                             : command.renderer == "software" ? platform::RendererChoice::Software
                                                              : platform::RendererChoice::Auto;
    options.beforeFirstFrame = [&engine, &startScene] { engine.LoadSceneNow(startScene); };
    options.frameLog = command.frameLog;
    options.quitAfterSeconds = command.quitAfter;
    options.extraInput = script ? &script->input() : bot ? static_cast<engine::InputSource*>(&*bot) : nullptr;
    // Opened beside the frames once the first one is up: asking the sound server (or finding there is
    // none) takes a good part of a second, which neither the window nor the first frames should wait for.
    // Silent, with one log line, when there is no sound device.
    std::future<std::unique_ptr<platform::AudioMixerBackend>> opening;
    std::unique_ptr<platform::AudioMixerBackend> audio;
    int frames = 0;
    const std::shared_ptr<engine::AudioMixer> mixer = setup.content().mixer;
    options.everyFrame = [&opening, &audio, &frames, mixer] {
        if (++frames == 2)
            opening = std::async(std::launch::async, [] { return std::make_unique<platform::AudioMixerBackend>(); });
        if (opening.valid() && opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            audio = opening.get();
            audio->SetMixer(mixer);
        }
        if (audio) audio->Update();
    };
    const int status =
        platform::RunWindow(options, engine, [&engine] { GameSetup::FlushSaves(engine, kMaxSaveFrames); });
    engine::Application::SetUrlOpener(nullptr);
    return status;
}
