#include "engine/core/Clock.h"

namespace engine {

float RealClock::NextDelta() {
    const auto now = std::chrono::steady_clock::now();
    const float delta = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    // A long stall (a debugger, a dragged window) must not turn into a burst of catch-up frames.
    return delta > 0.25f ? 0.25f : delta;
}

}  // namespace engine
