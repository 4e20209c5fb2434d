#pragma once
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0, unscaledTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// The clock every behaviour reads. The engine writes it; game code only reads it (and sets timeScale).
class Time {
public:
    // Inside FixedUpdate this is the time of the physics step.
    static float time() { return static_cast<float>(timeAsDouble()); }
    static double timeAsDouble() { return s_.inFixedStep ? s_.fixedTime : s_.time; }
    // The frame's game time, whatever the phase.
    static double frameTimeAsDouble() { return s_.time; }
    // Inside FixedUpdate this is the fixed step, as game code expects.
    static float deltaTime() { return s_.inFixedStep ? fixedDeltaTime() : s_.deltaTime; }
    static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
    static double unscaledTimeAsDouble() { return s_.unscaledTime; }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static float fixedTime() { return static_cast<float>(s_.fixedTime); }
    static constexpr float fixedDeltaTime() { return 0.02f; }
    static float timeScale() { return s_.timeScale; }
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    static uint64_t frameCount() { return s_.frameCount; }
    // Real seconds since the engine started, read from the injected clock.
    static float realtimeSinceStartup() { return static_cast<float>(s_.unscaledTime); }
    static bool inFixedTimeStep() { return s_.inFixedStep; }

private:
    friend class Engine;
    static inline TimeState s_{};
};

}  // namespace engine
