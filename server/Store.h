#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct PlayerCredentials {
    int64_t id = 0;
    std::string name;
    std::string passwordHash;
    int64_t sessionExpiresAtMs = 0;  // filled in by FindSession
};

// One saved game of one player. `version` counts its writes: 1 after the first, and a write names the
// version it replaces, so two devices cannot silently overwrite each other.
struct SavedGame {
    std::string data;
    int64_t version = 0;
    int64_t savedAtMs = 0;  // server time of the write, milliseconds since the Unix epoch
    int64_t playedSeconds = 0;
    std::string description;
};

struct SaveWrite {
    std::string data;
    int64_t playedSeconds = 0;
    std::string description;
    int64_t savedAtMs = 0;
};

enum class WriteOutcome { Written, Conflict };

struct WriteResult {
    WriteOutcome outcome = WriteOutcome::Written;
    // Written: the new version. Conflict: the version stored now (0 when there is none).
    int64_t version = 0;
};

struct ScoreEntry {
    int64_t rank = 0;  // equal scores share a rank: 1, 2, 2, 4
    std::string player;
    int64_t score = 0;
};

// Everything the server keeps. Implementations are safe to call from many request threads at once and hold
// no state of their own but the database, so several servers can share one.
class Store {
public:
    virtual ~Store() = default;

    // Cheap round trip to the database, for the health check.
    virtual bool Ping() = 0;

    // False when a player with that name (ignoring ASCII case) exists already.
    virtual bool CreatePlayer(const std::string& name, const std::string& passwordHash) = 0;
    virtual std::optional<PlayerCredentials> FindPlayer(const std::string& name) = 0;

    virtual void CreateSession(const std::string& tokenHash, int64_t playerId, int64_t expiresAtMs) = 0;
    // The player of a session that has not expired at `nowMs`.
    virtual std::optional<PlayerCredentials> FindSession(const std::string& tokenHash, int64_t nowMs) = 0;
    virtual void DeleteSession(const std::string& tokenHash) = 0;
    // Removes a player's sessions that expired before `nowMs`.
    virtual void DeleteExpiredSessions(int64_t playerId, int64_t nowMs) = 0;

    virtual std::optional<SavedGame> ReadSave(int64_t playerId, const std::string& name) = 0;
    // Writes when the stored version is `baseVersion` (0: no save of that name exists yet).
    virtual WriteResult WriteSave(int64_t playerId, const std::string& name, int64_t baseVersion,
                                  const SaveWrite& write) = 0;
    // False when there was nothing to delete.
    virtual bool DeleteSave(int64_t playerId, const std::string& name) = 0;

    // Keeps the better of the stored and the new score; returns the best.
    virtual int64_t SubmitScore(const std::string& board, int64_t playerId, int64_t score) = 0;
    virtual std::vector<ScoreEntry> TopScores(const std::string& board, int limit) = 0;
    virtual std::optional<ScoreEntry> PlayerScore(const std::string& board, int64_t playerId) = 0;
};

// Assigns competition ranks to entries already ordered best first, the best being the board's best.
void RankOrderedScores(std::vector<ScoreEntry>& entries);

// The key that makes names unique: ASCII letters folded to lower case, everything else as given.
std::string NameKey(const std::string& name);

}  // namespace server
