/*
 * Computes the shared ranks of an ordered score list and the case-folded key of a player name.
 */
#include "server/Store.h"

namespace server {

void RankOrderedScores(std::vector<ScoreEntry>& entries) {
    for (size_t i = 0; i < entries.size(); ++i) {
        const bool tiesPrevious = i > 0 && entries[i].score == entries[i - 1].score;
        // Scores 90, 80, 80, 70 rank 1, 2, 2, 4: a tie copies the rank before it, and the next
        // lower score counts from its position.
        entries[i].rank = tiesPrevious ? entries[i - 1].rank : static_cast<int64_t>(i) + 1;
    }
}

std::string NameKey(const std::string& name) {
    std::string key = name;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

}  // namespace server
