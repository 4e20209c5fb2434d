/*
 * Keeps a leaderboard as a JSON file with one best score per player and ranks it on request.
 * Nothing is cached: submitting and ranking both start from Load, which reads the whole file into
 * a map ordered by name, and a submit that changes a score writes the whole map back. An absent
 * file counts as an empty board. An unreadable one makes ranking fail, while a submit moves it
 * aside and starts a new board.
 */
#include "platform/gamesservices/LeaderboardFile.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "platform/gamesservices/CloudFolder.h"
#include "platform/gamesservices/LocalProfile.h"

namespace platform {
namespace {
// One bad entry rejects the whole board, so a submit sets the file aside instead of writing back a
// board with players missing. `why` is written only on failure.
std::optional<std::map<std::string, int64_t>> ParseBoard(const std::string& bytes, std::string& why) {
    const std::optional<engine::Json> json = engine::ParseJson(bytes);
    if (!json) {
        why = "not valid JSON";
        return std::nullopt;
    }
    // For a non-object, end() is a mere placeholder: the is_object test below comes first, so it
    // is never dereferenced.
    const auto scores = json->is_object() ? json->find("scores") : json->end();
    if (!json->is_object() || scores == json->end() || !scores->is_array()) {
        why = "no \"scores\" list";
        return std::nullopt;
    }
    std::map<std::string, int64_t> best;
    for (const engine::Json& entry : *scores) {
        const auto player = entry.is_object() && entry.contains("player")
                                ? engine::JsonAs<std::string>(entry["player"])
                                : std::nullopt;
        const auto score = entry.is_object() && entry.contains("score")
                               ? engine::JsonAs<int64_t>(entry["score"])
                               : std::nullopt;
        std::string nameWhy;
        if (!player || !score || !LocalProfile::Validate(*player, nameWhy)) {
            why = "an entry is not a player name with a whole-number score";
            return std::nullopt;
        }
        auto [at, added] = best.emplace(*player, *score);
        // A player listed twice keeps the higher score: 50 and 80 give 80 in either order.
        if (!added) at->second = std::max(at->second, *score);
    }
    return best;
}

// The first of name.unreadable, name.unreadable.2, … that is free.
void SetAside(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path aside = path.string() + ".unreadable";
    // With `ec` passed, a failed check does not throw but reads as "free" and ends the loop; the
    // rename then sets `ec` afresh.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n)
        aside = path.string() + ".unreadable." + std::to_string(n);
    std::filesystem::rename(path, aside, ec);
    if (ec)
        engine::Log::Error("LeaderboardFile: cannot move " + path.string() + " aside: " + ec.message());
    else
        engine::Log::Warning("LeaderboardFile: kept the unreadable board as " + aside.string());
}
}  // namespace

LeaderboardFile::LeaderboardFile(std::string leaderboardId) : id_(std::move(leaderboardId)) {}

std::filesystem::path LeaderboardFile::Path() const {
    // Hex keeps the id within one path element: "a/b" becomes board-612f62.json, not a subfolder.
    return CloudFolder::Path() / "leaderboards" / ("board-" + LocalProfile::Hex(id_) + ".json");
}

std::optional<std::map<std::string, int64_t>> LeaderboardFile::Load() const {
    const std::filesystem::path path = Path();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::map<std::string, int64_t>{};
    const std::optional<std::string> bytes = engine::AtomicFile::Read(path, kMaxFileBytes);
    // Preset for a failed read; ParseBoard overwrites it when the bytes were read but rejected.
    std::string why =
        "it cannot be read (missing, not a file or larger than " + std::to_string(kMaxFileBytes) + " bytes)";
    std::optional<std::map<std::string, int64_t>> board = bytes ? ParseBoard(*bytes, why) : std::nullopt;
    if (!board) engine::Log::Warning("LeaderboardFile: board " + path.string() + " is unreadable: " + why);
    return board;
}

bool LeaderboardFile::Submit(const std::string& player, int64_t score) const {
    std::optional<std::map<std::string, int64_t>> board = Load();
    if (!board) {
        // Has to come before the write below, which goes to the same path.
        SetAside(Path());
        board.emplace();
    }
    auto [at, added] = board->emplace(player, score);
    if (!added) {
        // True means the board holds at least this score: with 100 stored, submitting 80 succeeds
        // and leaves the file untouched.
        if (at->second >= score) return true;
        at->second = score;
    }
    engine::Json file;
    file["leaderboard"] = id_;
    engine::Json& list = file["scores"] = engine::Json::array();
    for (const auto& [name, best] : *board) list.push_back({{"player", name}, {"score", best}});
    return engine::AtomicFile::Write(Path(), file.dump(1));
}

std::optional<LeaderboardScores> LeaderboardFile::Scores(const std::string& localUser, int topCount) const {
    const std::optional<std::map<std::string, int64_t>> board = Load();
    if (!board) return std::nullopt;
    std::vector<LeaderboardEntry> ranked;
    ranked.reserve(board->size());
    for (const auto& [name, best] : *board) ranked.push_back({0, name, best});
    // Best first; equal scores by name, so every reader sees one order.
    std::sort(ranked.begin(), ranked.end(), [](const LeaderboardEntry& a, const LeaderboardEntry& b) {
        return a.score != b.score ? a.score > b.score : a.player < b.player;
    });
    LeaderboardScores scores;
    for (size_t i = 0; i < ranked.size(); ++i) {
        // Ties copy the rank above, others take their position. For 90, 70, 70, 40 the third entry
        // copies rank 2 and the fourth gets 3 + 1 = 4.
        ranked[i].rank =
            i > 0 && ranked[i].score == ranked[i - 1].score ? ranked[i - 1].rank : static_cast<int>(i) + 1;
        // Checked for the whole board, so the local user is found even below the top entries. A
        // topCount of zero or less leaves `top` empty.
        if (ranked[i].player == localUser) scores.localUser = ranked[i];
        if (static_cast<int>(i) < topCount) scores.top.push_back(ranked[i]);
    }
    return scores;
}

}  // namespace platform
