#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <pqxx/connection>
#include <string>
#include <vector>

#include "server/Store.h"


namespace server {

// The shared store for more than one machine: PostgreSQL through libpqxx. A small pool of connections, one
// per request in flight up to `connections`; every statement is prepared once per connection.
class PostgresStore final : public Store {
public:
    // `uri` is a libpq connection URI (postgresql://user@host:port/db). Throws StoreError when it cannot
    // connect or migrate.
    PostgresStore(const std::string& uri, int connections);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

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

    int SchemaVersion();

private:
    class Lease;
    std::unique_ptr<pqxx::connection> Connect();
    void Migrate(pqxx::connection& connection);

    std::string uri_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<pqxx::connection>> idle_;
};

}  // namespace server
