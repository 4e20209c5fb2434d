/*
 * Plays a run without sound and writes chosen frames as pictures, driven by a script, the bot or
 * no input. Exit status 2 means a bad file pattern, script or scene; 1 means a picture could not
 * be written.
 */
#include "app/ScreenshotRunner.h"

#include <iostream>
#include <optional>

#include "app/AutoplayBot.h"
#include "app/FramePattern.h"
#include "app/GameSetup.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "platform/sdl/Screenshot.h"

int RunScreenshot(const CommandLine& command) {
    engine::Log::SetQuiet(true);
    std::string error;
    const std::optional<FramePattern> pattern = FramePattern::Parse(command.screenshotFile, error);
    std::optional<InputScript> script = LoadCommandScript(command);
    if (!pattern || (!command.scriptFile.empty() && !script)) return 2;

    GameSetup setup(command, Sound::Off, LaunchTime::DecidedFirst);  // a picture has no sound to make
    if (!setup.ready()) return setup.RefuseStart();
    // Each frame advances the clock by a fixed 1/60 second, so slow drawing does not change the
    // play.
    engine::Engine engine(std::make_unique<engine::SteppedClock>(1.f / 60.f));
    engine::Random::InitState(setup.seed());
    AutoplayBot bot(command.skill, setup.seed());
    bot.SetUsePowerups(command.botPowerups);
    if (script)
        engine.SetInputSource(&script->input());
    else if (command.autoplay)
        engine.SetInputSource(&bot);
    GameSetup::SwitchOnModifiers(engine, command.modifiers);
    setup.AttachAds();
    if (!engine.LoadSceneNow(setup.StartScene())) return 2;

    const uint64_t frames = ScriptRunFrames(command, script, 120);
    bool written = true;
    for (uint64_t i = 0; i < frames && written; ++i) {
        engine.Frame();
        const uint64_t frame = engine::Time::frameCount();
        // The test for above 0 also guards the modulo. With `every` at 30, frames 30, 60 and 90
        // are written, and the run's last frame in any case.
        const bool inSeries = command.every > 0 && frame % static_cast<uint64_t>(command.every) == 0;
        if (inSeries || i + 1 == frames)
            written = platform::RenderScreenshot(engine, pattern->For(frame), setup.rendererOptions());
    }
    // The bot is declared after the engine and destroyed before it, so the engine must let go of
    // it first.
    engine.SetInputSource(nullptr);
    return written ? 0 : 1;
}
