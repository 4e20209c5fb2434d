#include "engine/render/PerlinNoise.h"

#include <cmath>

namespace engine {
namespace {
// lowbias32 (Chris Wellons): a cheap integer hash with good avalanche.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// The slope at a lattice point, in [-1, 1].
float Gradient(int64_t lattice, uint32_t channel) {
    const uint32_t h = Hash(static_cast<uint32_t>(lattice) ^ Hash(channel + 0x9E3779B9u));
    return static_cast<float>(h) / 4294967295.f * 2.f - 1.f;
}
}  // namespace

float PerlinNoise::Sample(double x, uint32_t channel) {
    const double cell = std::floor(x);
    const auto i = static_cast<int64_t>(cell);
    const auto f = static_cast<float>(x - cell);
    const float fade = f * f * f * (f * (f * 6 - 15) + 10);
    const float a = Gradient(i, channel) * f;
    const float b = Gradient(i + 1, channel) * (f - 1);
    // One-dimensional gradient noise spans [-0.5, 0.5]; scale it to the full range.
    return (a + (b - a) * fade) * 2.f;
}

}  // namespace engine
