/*
 * Reads the play statistics once in Start and writes them into the labels as text. With no reader
 * set, the summary is built from empty file contents.
 */
#include "game/menus/PlayStatisticsView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/services/AnalyticsManager.h"
#include "game/services/PlayStatistics.h"

namespace {
std::string OneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// "2:05": whole seconds, the way a game's clock shows them.
std::string MinutesAndSeconds(double seconds) {
    // Rounding comes before the split into minutes, so 59.6 becomes 60 and reads "1:00", not
    // "0:60". Negative input counts as zero.
    const long long whole = std::llround(std::max(seconds, 0.0));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

// Lets a layout leave out a figure: a label that is not set is skipped.
void Put(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (label) label->text = text;
}
}  // namespace

void PlayStatisticsView::Start() {
    const PlayStatistics stats =
        PlayStatistics::FromFiles(read ? read() : platform::AnalyticsFile::Contents{});
    // Without games there is nothing to average, so those labels get a dash while the count still
    // shows 0.
    const bool any = stats.gamesPlayed > 0;
    Put(gamesPlayed, std::to_string(stats.gamesPlayed));
    Put(bestHeight, any ? std::to_string(stats.bestHeight) + " parts" : "-");
    Put(averageHeight, any ? OneDecimal(stats.averageHeight) + " parts" : "-");
    Put(partsPerGame, any ? OneDecimal(stats.partsPerGame) : "-");
    Put(timePerGame, any ? MinutesAndSeconds(stats.secondsPerGame) : "-");
    // Switched off, the figures are what was kept before; say why new games do not add to them.
    if (!AnalyticsManager::KeepPlayStatistics())
        Put(note, "Play statistics are off in Settings");
    else
        Put(note, any ? "Kept on this machine only" : "No games yet: play one and come back!");
}
