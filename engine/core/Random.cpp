/*
 * Produces repeatable random numbers from two separate streams, one for the rules and one for
 * presentation. Random's static calls forward to the rules' stream, and each RandomStream advances
 * its own four-word state by one step per draw. The number and order of draws therefore matter: an
 * extra draw shifts every later result of that stream.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
// k must stay between 1 and 31, since shifting a 32-bit value by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Advances x through the reference, so successive calls return different words from one seed.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Any fixed odd constant gives the presentation stream a sequence unrelated to the rules' one.
constexpr uint64_t kPresentationSalt = 0x5EED0F9A3E5E17EDull;

RandomStream& Rules() {
    static RandomStream stream = [] {
        RandomStream unseeded;
        // A fixed starting state makes draws repeatable even before InitState is called.
        unseeded.SetState({{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u}});
        return unseeded;
    }();
    return stream;
}
}  // namespace

void RandomStream::InitState(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix64(x), b = SplitMix64(x);
    state_ = {{static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
               static_cast<uint32_t>(b >> 32)}};
    // An all-zero state would only ever produce zeros, so one bit is forced on.
    if ((state_.s[0] | state_.s[1] | state_.s[2] | state_.s[3]) == 0) state_.s[0] = 1;
}

uint32_t RandomStream::NextUInt() {
    uint32_t* s = state_.s;
    // The result and t both read s[1] before the mixing below changes it.
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    // An empty range uses no draw, so the stream does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits first, because the span from the lowest to the highest int overflows an
    // int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the draw unbiased enough for game use and needs one draw only.
    const uint64_t pick = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    // For Range(1, 7) the span is 6, and a draw of 0x80000000 picks 3, giving 4.
    return static_cast<int>(minInclusive + static_cast<int64_t>(pick));
}

float RandomStream::value() {
    // 24 random bits over 2^24 - 1 so both 0 and 1 can come out.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

void Random::InitState(uint64_t seed) {
    Rules().InitState(seed);
    Presentation().InitState(seed ^ kPresentationSalt);
}

uint32_t Random::NextUInt() {
    return Rules().NextUInt();
}
int Random::Range(int minInclusive, int maxExclusive) {
    return Rules().Range(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
    return Rules().Range(minInclusive, maxInclusive);
}
float Random::value() {
    return Rules().value();
}
Random::State Random::GetState() {
    return Rules().GetState();
}
// Restores the rules' stream only; the presentation stream keeps its place.
void Random::SetState(const State& state) {
    Rules().SetState(state);
}

RandomStream& Random::Presentation() {
    static RandomStream stream(kPresentationSalt);
    return stream;
}

}  // namespace engine
