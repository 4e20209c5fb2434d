#pragma once
#include <cstdint>

namespace engine {

// One seedable sequence of random numbers (xoshiro128**).
class RandomStream {
public:
    struct State {
        uint32_t s[4];
    };

    explicit RandomStream(uint64_t seed = 0) { InitState(seed); }
    void InitState(uint64_t seed);
    uint32_t NextUInt();
    // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max], both ends included.
    float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1], both ends included.
    float value();

    State GetState() const { return state_; }
    void SetState(const State& state) { state_ = state; }

private:
    State state_{};
};

// The game's two random sources. The static calls are the rules' stream (which part comes next, its
// swing, coins); what is only shown (particles, confetti, light flicker) draws from Presentation(), so
// what is drawn never changes what is played.
class Random {
public:
    using State = RandomStream::State;

    // Seeds the rules' stream with the seed and the presentation stream with a value derived from it.
    static void InitState(uint64_t seed);
    static uint32_t NextUInt();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();
    static State GetState();
    static void SetState(const State& state);

    static RandomStream& Presentation();
};

}  // namespace engine
