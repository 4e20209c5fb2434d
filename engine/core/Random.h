#pragma once
#include <cstdint>

namespace engine {

// The one random source of the game (xoshiro128**), seedable so games can be replayed.
class Random {
public:
    static void InitState(uint64_t seed);
    static uint32_t NextUInt();
    // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1], both ends included.
    static float value();

    struct State {
        uint32_t s[4];
    };
    static State GetState();
    static void SetState(const State& state);
};

}  // namespace engine
