// Frame cost of the engine's behaviour walks: 1,000 idle behaviours, 1,000 that do a trivial update, and
// 1,000 updating ones of which all but 10 are disabled (they should cost next to nothing).
// The time column is the cost of one frame.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {
class Idle : public engine::Behaviour {};

class Counter : public engine::Behaviour {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

template <class B>
void FrameWith1000(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 1000; ++i) engine.activeScene().CreateObject("o")->AddComponent<B>();
    engine.Frame();
    for (auto _ : state) engine.Frame();
}

void FrameWith990Disabled(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 1000; ++i) {
        auto* b = engine.activeScene().CreateObject("o")->AddComponent<Counter>();
        if (i % 100 != 0) b->SetEnabled(false);
    }
    engine.Frame();
    for (auto _ : state) engine.Frame();
}
}  // namespace

BENCHMARK(FrameWith1000<Idle>)->Name("Frame/1000IdleBehaviours")->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWith1000<Counter>)->Name("Frame/1000UpdatingBehaviours")->Unit(benchmark::kMicrosecond);

BENCHMARK(FrameWith990Disabled)->Name("Frame/1000UpdatingBehaviours990Disabled")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
