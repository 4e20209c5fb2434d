#pragma once
#include <cstdint>
#include <vector>

#include "platform/analytics/AnalyticsEvent.h"
#include "platform/analytics/AnalyticsFile.h"

// What the player's own analytics say about their games: each game end posts its parts on the tower,
// its seconds and its misses, and these are summed up for the player to see.
struct PlayStatistics {
    int gamesPlayed = 0;
    int64_t bestHeight = 0;    // the most parts on the tower at a game's end
    double averageHeight = 0;  // parts on the tower at the end, per game
    double partsPerGame = 0;   // parts dropped per game: on the tower or missed
    double secondsPerGame = 0;

    // Games are told apart by their "Score" post; a "Time" or "Misses" post belongs to the game before it.
    static PlayStatistics Summarise(const std::vector<platform::AnalyticsEvent>& events);
    // From what the analytics files hold; missing or unreadable ones give an empty summary, and every part
    // left out is logged.
    static PlayStatistics FromFiles(const platform::AnalyticsFile::Contents& contents);
};
