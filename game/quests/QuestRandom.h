#pragma once
#include <cstdint>

namespace Velmora::Quests {

// The quests' own random stream (which quests are picked, which ingredient a quest asks for), apart from
// the game's, so a refresh never changes how a seeded game plays.
class QuestRandom {
public:
    static void Seed(uint64_t seed);
    // Uniform in [minInclusive, maxExclusive); min for an empty range.
    static int Range(int minInclusive, int maxExclusive);
};

}  // namespace Velmora::Quests
