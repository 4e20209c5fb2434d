#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/gamesservices/IGamesServicesClient.h"

namespace platform {

// One leaderboard of the local games-services stand-in: every profile's best score, in one JSON file of the
// cloud folder, so every data folder sharing that cloud folder posts to and reads the same board. The file
// is written atomically. One that cannot be read is renamed aside (".unreadable", then ".unreadable.2" …)
// before a new board replaces it, so nothing stored is ever lost to a bad read.
class LeaderboardFile {
public:
    // Far beyond any board of this game; a larger file is damage and is not read.
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

    explicit LeaderboardFile(std::string leaderboardId);

    // "leaderboards/board-<hex of the id>.json" in the cloud folder, read at each call.
    std::filesystem::path Path() const;
    // The best score per profile; nullopt when the file is there but cannot be read (logged).
    std::optional<std::map<std::string, int64_t>> Load() const;
    // Keeps `score` when it beats the profile's best. False when the board could not be written.
    bool Submit(const std::string& player, int64_t score) const;
    // Nullopt when the file cannot be read.
    std::optional<LeaderboardScores> Scores(const std::string& localUser, int topCount) const;

private:
    std::string id_;
};

}  // namespace platform
