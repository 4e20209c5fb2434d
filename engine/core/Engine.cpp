/*
 * Drives the kept scene and the active scene through each frame and swaps the active one on
 * request. Frame first turns real time into a whole number of physics steps, then publishes time
 * and input, and only then runs game code. SceneManager::LoadScene just records a name;
 * PerformLoad acts on it at the end of the frame, when no scene is being walked. Builders have to
 * be registered before a load names them.
 */
#include "engine/core/Engine.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
Engine* g_current = nullptr;

// A function-local static exists by its first use, even when another file registers during static
// initialisation. std::less<> allows lookup by string_view without building a string.
std::map<std::string, SceneManager::Builder, std::less<>>& Builders() {
    static std::map<std::string, SceneManager::Builder, std::less<>> builders;
    return builders;
}
}  // namespace

Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)),
      kept_(std::make_unique<Scene>("DontDestroyOnLoad")),
      active_(std::make_unique<Scene>("")),
      previous_(g_current) {
    // Engines nest: the destructor puts the previous one back, so they must be destroyed in
    // reverse order of creation.
    g_current = this;
    Time::s_ = {};
    Input::SetFrame({});
}

Engine::~Engine() {
    // Scenes go while this engine is still current and its task list still exists, because
    // behaviour destructors stop their tasks through it.
    active_.reset();
    kept_.reset();
    tasks_.Clear();
    tweens_.Clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    // Needs a living engine; CurrentOrNull is for callers that may run without one.
    return *g_current;
}
Engine* Engine::CurrentOrNull() {
    return g_current;
}

void Engine::Frame() {
    Frame(clock_->NextDelta());
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void Engine::Frame(float realDelta) {
    auto& t = Time::s_;
    ++t.frameCount;
    t.unscaledDeltaTime = realDelta;
    t.unscaledTime += realDelta;

    // Box2D's step stays fixed; the time scale stretches how many steps a frame takes. The steps are
    // counted first so that game time, which waits started inside a step read, is final for the frame.
    const double step = Time::fixedDeltaTime();
    // A time scale of 0 adds nothing here, yet Update still runs, with a deltaTime of 0.
    const double scaled = static_cast<double>(realDelta) * t.timeScale;
    double accumulator = accumulator_ + scaled;
    int steps = 0;
    // The small tolerance keeps rounding from delaying a step that is due. With a step of 0.02, a
    // 0.05 frame from an empty accumulator takes 2 steps and carries about 0.01 over.
    while (accumulator + 1e-9 >= step && steps < maxStepsPerFrame) {
        accumulator -= step;
        ++steps;
    }
    double dropped = 0;
    // With a step of 0.02 and a limit of 17, a 1 second frame runs 0.34 of physics and drops 0.66,
    // so game time also moves 0.34.
    if (steps == maxStepsPerFrame && accumulator >= step) {
        // Spiral guard: the time physics cannot catch up on is dropped from game time too, so the two
        // never drift apart.
        dropped = accumulator;
        accumulator = 0;
    }
    accumulator_ = accumulator;
    t.deltaTime = static_cast<float>(scaled - dropped);
    t.time += scaled - dropped;

    InputFrame frame;
    if (input_) input_->Poll(frame);
    Input::SetFrame(std::move(frame));

    // Ahead of the physics loop, so Start comes before a behaviour's first FixedUpdate.
    ForScenes([](Scene& s) { s.RunStarts(); });

    for (int n = 0; n < steps; ++n) {
        t.fixedTime += step;
        t.inFixedStep = true;
        // Both scenes finish FixedUpdate before either world steps.
        ForScenes([](Scene& s) { s.RunFixedUpdate(); });
        ForScenes([step](Scene& s) {
            if (PhysicsWorld* w = s.PhysicsIfAny()) {
                w->Step(static_cast<float>(step));
                w->DeliverContacts();
            }
        });
        tasks_.ResumeAfterFixedUpdate();
        t.inFixedStep = false;
    }

    ForScenes([](Scene& s) { s.RunUpdate(); });
    tasks_.ResumeAfterUpdate();
    tweens_.Tick(t.deltaTime, t.unscaledDeltaTime);
    ForScenes([](Scene& s) { s.RunLateUpdate(); });
    // After LateUpdate, so its changes are laid out before the end-of-frame tasks resume.
    RectTransform::LayOutAll();
    tasks_.ResumeAtEndOfFrame();
    ForScenes([](Scene& s) { s.FlushDestroyed(); });

    if (pendingLoad_) {
        const std::string name = std::move(*pendingLoad_);
        // Cleared before the load, so a request made by OnDestroy or the builder survives and is
        // served at the end of the next frame.
        pendingLoad_.reset();
        PerformLoad(name);
    }
}

bool Engine::LoadSceneNow(std::string_view name) {
    if (!SceneManager::IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been registered.");
        return false;
    }
    PerformLoad(std::string(name));
    return true;
}

void Engine::PerformLoad(const std::string& name) {
    // Looked up before anything is torn down: an unknown name leaves the active scene in place.
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return;
    }
    // The new scene is active while the old one's objects get OnDisable and OnDestroy.
    auto old = std::move(active_);
    active_ = std::make_unique<Scene>(name);
    old.reset();
    active_->BeginBuild();
    it->second(*active_);
    active_->EndBuild();
}

void SceneManager::Register(std::string name, Builder builder) {
    // Registering a name again replaces its builder.
    Builders()[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return Builders().find(name) != Builders().end();
}

void SceneManager::LoadScene(std::string_view name) {
    // Checked at the request, so a bad name is logged at once and an earlier pending request
    // stands. Of several valid requests in a frame, the last wins.
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been registered.");
        return;
    }
    Engine::Current().RequestSceneLoad(name);
}

Scene& SceneManager::GetActiveScene() {
    return Engine::Current().activeScene();
}
const std::string& SceneManager::ActiveSceneName() {
    return Engine::Current().activeScene().name();
}

}  // namespace engine
