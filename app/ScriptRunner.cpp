/*
 * Plays a recorded input script through the engine with no window and reports the outcome as JSON.
 * RunScriptHeadless loads the script, builds the game setup and engine, subscribes to submitted
 * scores, then runs a frame count worked out by ScriptRunFrames. The random seed is set before the
 * start scene loads, so the scene's own draws follow it.
 */
#include "app/ScriptRunner.h"

#include <iostream>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/storage/Json.h"
#include "game/rules/ScoreSystem.h"

namespace {
constexpr uint64_t kSettleFrames = 60;
constexpr int kMaxSaveFrames = 60 * 10;
}  // namespace

std::optional<InputScript> LoadCommandScript(const CommandLine& command) {
    if (command.scriptFile.empty()) return std::nullopt;
    std::string error;
    std::optional<InputScript> script = InputScript::Load(command.scriptFile, error);
    if (!script) std::cerr << "crumbtower: " << error << "\n";
    return script;
}

uint64_t ScriptRunFrames(const CommandLine& command, const std::optional<InputScript>& script,
                         uint64_t fallback) {
    // An explicit frame count wins even when it is shorter than the script; otherwise a script
    // whose last frame is 200 runs for 260.
    if (command.frames) return static_cast<uint64_t>(*command.frames);
    return script ? script->lastFrame() + kSettleFrames : fallback;
}

int RunScriptHeadless(const CommandLine& command, std::ostream& out) {
    engine::Log::SetQuiet(true);
    std::optional<InputScript> script = LoadCommandScript(command);
    if (!script) return 2;

    const GameSetup setup(command, Sound::Off, LaunchTime::DecidedFirst);
    if (!setup.ready()) return setup.RefuseStart();
    engine::Engine engine(std::make_unique<engine::SteppedClock>(1.f / 60.f));
    engine::Random::InitState(setup.seed());
    setup.AttachAds();
    engine.SetInputSource(&script->input());
    engine::Json scores = engine::Json::array();
    // The handler holds a reference to the local scores, so it must be removed before this
    // function returns, also when the scene fails to load.
    const auto submitted = ScoreSystem::OnScoreSubmission.Add([&](float score) { scores.push_back(score); });
    int code = 2;
    if (engine.LoadSceneNow(setup.StartScene())) {
        const uint64_t frames = ScriptRunFrames(command, script, 0);
        for (uint64_t i = 0; i < frames; ++i) engine.Frame();
        engine::Json line;
        line["frames"] = engine::Time::frameCount();
        line["scene"] = engine::SceneManager::ActiveSceneName();
        line["scores"] = scores;
        // Flushed after the line is filled in, so the reported frame count and scene are those of
        // the script's run.
        GameSetup::FlushSaves(engine, kMaxSaveFrames);
        out << line.dump() << std::endl;
        code = 0;
    }
    ScoreSystem::OnScoreSubmission.Remove(submitted);
    engine.SetInputSource(nullptr);
    return code;
}
