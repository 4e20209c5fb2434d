/*
 * Draws from one shared generator, created on first use with a random_device seed and restarted by
 * Seed.
 */
#include "game/quests/QuestRandom.h"

#include <random>

namespace Velmora::Quests {
namespace {
std::mt19937_64& Stream() {
    static std::mt19937_64 stream{std::random_device{}()};
    return stream;
}
}  // namespace

void QuestRandom::Seed(uint64_t seed) {
    Stream().seed(seed);
}

int QuestRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Stream());
}

}  // namespace Velmora::Quests
