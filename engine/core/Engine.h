#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/TweenManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

// The frame loop and what it owns: the active scene, the kept objects, timed tasks and tweens.
// One engine is current at a time; game code reaches it through the static services.
class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<SteppedClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // One frame: Start calls, physics steps, Update, tasks, tweens, LateUpdate, end of frame,
    // deferred destruction and scene loads.
    void Frame();
    void Frame(float realDelta);
    void RunFrames(int count);

    // Loads a registered scene now (outside a frame: start-up and tests).
    bool LoadSceneNow(std::string_view name);
    void RequestSceneLoad(std::string_view name) { pendingLoad_ = std::string(name); }

    Scene& activeScene() { return *active_; }
    Scene& keptScene() { return *kept_; }
    TaskScheduler& tasks() { return tasks_; }
    TweenManager& tweens() { return tweens_; }
    Clock& clock() { return *clock_; }
    void SetInputSource(InputSource* source) { input_ = source; }

    // Physics steps one frame may take (a third of a second of game time); beyond that a stall is dropped
    // from physics and game time alike.
    int maxStepsPerFrame = 17;

private:
    template <class F>
    void ForScenes(F&& f) {
        f(*kept_);
        f(*active_);
    }
    void PerformLoad(const std::string& name);

    std::unique_ptr<Clock> clock_;
    TaskScheduler tasks_;
    TweenManager tweens_;
    std::unique_ptr<Scene> kept_;
    std::unique_ptr<Scene> active_;
    InputSource* input_ = nullptr;
    double accumulator_ = 0;
    std::optional<std::string> pendingLoad_;
    Engine* previous_ = nullptr;
};

}  // namespace engine
