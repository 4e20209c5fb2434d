#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/AutoplayBot.h"
#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/TempFolder.h"
#include "platform/gamesservices/CloudFolder.h"

namespace app_test {

// The game as the executable sets it up, in this process: the real designer content and scenes, fresh
// data and cloud folders, the stepped clock, and a person's input script or the bot as the input.
class ScriptedRun {
public:
    // The clock the run believes, so no run asks a real time server or depends on today's date.
    static inline const engine::DateTime kNow{2026, 6, 15, 12, 0, 0, engine::DateTimeKind::Utc};

    explicit ScriptedRun(uint64_t seed = 5) : previousCloud_(platform::CloudFolder::Override()) {
        command_.seed = seed;
        command_.now = kNow;
        command_.dataDir = (folder_.Path() / "data").string();
        command_.cloudDir = (folder_.Path() / "cloud").string();
        setup_.emplace(command_, Sound::Off);
        engine_.emplace(std::make_unique<engine::SteppedClock>(1.f / 60.f));
        engine::Random::InitState(seed);
    }
    // The scenes go before the folders are given back, so nothing they save lands in another folder.
    ~ScriptedRun() {
        engine_->SetInputSource(nullptr);
        engine_.reset();
        setup_.reset();
        engine::DataFolder::SetOverride(previousData_);
        platform::CloudFolder::SetOverride(previousCloud_);
    }
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;

    // Loads the scene with the script as the input. The script's frame 1 is the first frame of the run.
    void Start(const std::string& scene, const std::string& scriptText) {
        ASSERT_NO_FATAL_FAILURE(UseScript(scriptText));
        ASSERT_TRUE(engine_->LoadSceneNow(scene));
    }
    // Another script from now on; its frames count from the same first frame.
    void UseScript(const std::string& scriptText) {
        std::string error;
        engine_->SetInputSource(nullptr);
        script_ = InputScript::Parse(scriptText, "test.script", error);
        ASSERT_TRUE(script_) << error;
        engine_->SetInputSource(&script_->input());
    }
    // The bot plays instead of a script (in the stacking scene it starts in).
    AutoplayBot& StartWithBot(float skill) {
        bot_.emplace(skill, *command_.seed);
        engine_->SetInputSource(&*bot_);
        EXPECT_TRUE(engine_->LoadSceneNow("StackingGame"));
        return *bot_;
    }

    engine::Engine& engine() { return *engine_; }
    const GameContent& content() const { return setup_->content(); }
    std::filesystem::path dataFolder() const { return command_.dataDir; }

    template <class T>
    static T* Find() {
        for (engine::GameObject* o : engine::Engine::Current().activeScene().AllObjects())
            if (T* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    template <class T>
    static T* Find(const std::string& name) {
        for (engine::GameObject* o : engine::Engine::Current().activeScene().AllObjects())
            if (o->name == name)
                if (T* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    static engine::GameObject* Named(const std::string& name) {
        for (engine::GameObject* o : engine::Engine::Current().activeScene().AllObjects())
            if (o->name == name) return o;
        return nullptr;
    }

private:
    engine::test::TempFolder folder_;
    std::filesystem::path previousData_ = engine::DataFolder::Override();
    std::filesystem::path previousCloud_;
    CommandLine command_;
    std::optional<GameSetup> setup_;
    std::optional<engine::Engine> engine_;
    std::optional<InputScript> script_;
    std::optional<AutoplayBot> bot_;
};

}  // namespace app_test
