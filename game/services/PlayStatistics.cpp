/*
 * Sums up games from analytics events in a single pass. FromFiles logs what could not be read and
 * passes the events on to Summarise, which uses AsScorePost to pick out the relevant ones. The
 * order of events matters, because a "Score" post opens a game and must come before its other
 * posts.
 */
#include "game/services/PlayStatistics.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace {
// A "post_score" event's character and score; nullopt for any other event.
struct ScorePost {
    std::string character;
    int64_t score = 0;
};

// A parameter with the right name but another type is passed over, so a score that is not an
// int64_t makes the whole event nullopt. If a name is repeated, the last value of the right type
// wins.
std::optional<ScorePost> AsScorePost(const platform::AnalyticsEvent& event) {
    if (event.name != "post_score") return std::nullopt;
    ScorePost post;
    bool hasCharacter = false, hasScore = false;
    for (const auto& parameter : event.parameters) {
        if (parameter.first == "character" && std::holds_alternative<std::string>(parameter.second)) {
            post.character = std::get<std::string>(parameter.second);
            hasCharacter = true;
        } else if (parameter.first == "score" && std::holds_alternative<int64_t>(parameter.second)) {
            post.score = std::get<int64_t>(parameter.second);
            hasScore = true;
        }
    }
    if (!hasCharacter || !hasScore) return std::nullopt;
    return post;
}
}  // namespace

PlayStatistics PlayStatistics::Summarise(const std::vector<platform::AnalyticsEvent>& events) {
    PlayStatistics stats;
    int64_t height = 0, misses = 0, seconds = 0;
    // Stays false until the first "Score" post, so misses and seconds that come before it belong
    // to no counted game and are dropped.
    bool inGame = false;
    for (const platform::AnalyticsEvent& event : events) {
        const std::optional<ScorePost> post = AsScorePost(event);
        if (!post) continue;
        if (post->character == "Score") {
            inGame = true;
            ++stats.gamesPlayed;
            // The first game's score is taken as it is rather than compared with the default 0, so
            // a single game of -2 gives a best of -2.
            stats.bestHeight = stats.gamesPlayed == 1 ? post->score : std::max(stats.bestHeight, post->score);
            height += post->score;
        } else if (inGame && post->character == "Misses") {
            misses += post->score;
        } else if (inGame && post->character == "Time") {
            seconds += post->score;
        }
    }
    // Returning here keeps the averages at 0 instead of dividing by zero games.
    if (stats.gamesPlayed == 0) return stats;
    const double games = stats.gamesPlayed;
    stats.averageHeight = static_cast<double>(height) / games;
    // Two games with heights 10 and 20 and misses 3 and 1 give (30 + 4) / 2 = 17 parts per game,
    // against an average height of 15.
    stats.partsPerGame = static_cast<double>(height + misses) / games;
    stats.secondsPerGame = static_cast<double>(seconds) / games;
    return stats;
}

PlayStatistics PlayStatistics::FromFiles(const platform::AnalyticsFile::Contents& contents) {
    const std::string name = "analytics.jsonl";
    if (!contents.found) {
        engine::Log::Info("PlayStatistics: no " + name + " in the data folder yet, so no games to sum up");
        return {};
    }
    if (contents.unreadableFiles > 0)
        engine::Log::Warning("PlayStatistics: " + std::to_string(contents.unreadableFiles) +
                             " analytics file(s) cannot be read and are left out");
    if (contents.unreadableLines > 0)
        engine::Log::Warning("PlayStatistics: " + std::to_string(contents.unreadableLines) + " line(s) of " +
                             name + " (or its older copy) are not events and are left out");
    return Summarise(contents.events);
}
