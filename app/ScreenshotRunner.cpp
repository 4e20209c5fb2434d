#include "app/ScreenshotRunner.h"

#include "app/AutoplayBot.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "platform/sdl/Screenshot.h"

int RunScreenshot(const CommandLine& command) {
    engine::Log::SetQuiet(true);
    GameSetup setup(command, Sound::Off);  // a picture has no sound to make
    engine::Engine engine(std::make_unique<engine::SteppedClock>(1.f / 60.f));
    engine::Random::InitState(setup.seed());
    AutoplayBot bot(command.skill, setup.seed());
    if (command.autoplay) engine.SetInputSource(&bot);
    if (!engine.LoadSceneNow(setup.StartScene())) return 2;
    engine.RunFrames(command.frames);
    const bool written = platform::RenderScreenshot(engine, command.screenshotFile, setup.rendererOptions());
    engine.SetInputSource(nullptr);
    return written ? 0 : 1;
}
