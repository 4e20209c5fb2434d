#pragma once
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// The embedded store: one SQLite file in WAL mode. One connection serves every thread behind a mutex;
// SQLite writes one transaction at a time anyway, and each statement here is a few microseconds.
class SqliteStore final : public Store {
public:
    // Opens (creating) the file and applies the migrations it has not seen. Throws StoreError when the file
    // cannot be opened or migrated.
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool Ping() override;
    bool CreatePlayer(const std::string& name, const std::string& passwordHash) override;
    std::optional<PlayerCredentials> FindPlayer(const std::string& name) override;
    void CreateSession(const std::string& tokenHash, int64_t playerId, int64_t expiresAtMs) override;
    std::optional<PlayerCredentials> FindSession(const std::string& tokenHash, int64_t nowMs) override;
    void DeleteSession(const std::string& tokenHash) override;
    void DeleteExpiredSessions(int64_t playerId, int64_t nowMs) override;
    std::optional<SavedGame> ReadSave(int64_t playerId, const std::string& name) override;
    WriteResult WriteSave(int64_t playerId, const std::string& name, int64_t baseVersion,
                          const SaveWrite& write) override;
    bool DeleteSave(int64_t playerId, const std::string& name) override;
    int64_t SubmitScore(const std::string& board, int64_t playerId, int64_t score) override;
    std::vector<ScoreEntry> TopScores(const std::string& board, int limit) override;
    std::optional<ScoreEntry> PlayerScore(const std::string& board, int64_t playerId) override;

    // The schema version the file is at.
    int SchemaVersion();

private:
    class Statement;
    void Migrate();
    void Execute(const char* sql);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> statements_;  // by the address of their SQL literal
};

}  // namespace server
