#pragma once
#include <chrono>

namespace engine {

// Where the frame loop gets its real-time step from.
class Clock {
public:
    virtual ~Clock() = default;
    // Real seconds since the previous call (the first call returns the first frame's step).
    virtual float NextDelta() = 0;
};

// The wall clock, for the window.
class RealClock final : public Clock {
public:
    float NextDelta() override;

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// A fixed step per frame, for headless runs and tests: the same inputs give the same frames.
class SteppedClock final : public Clock {
public:
    explicit SteppedClock(float step = 1.f / 60.f) : step_(step) {}
    float NextDelta() override { return step_; }
    void SetStep(float step) { step_ = step; }

private:
    float step_;
};

}  // namespace engine
