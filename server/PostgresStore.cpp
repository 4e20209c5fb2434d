/*
 * Keeps players, sessions, saved games and scores in PostgreSQL. The constructor runs the schema
 * steps over the first connection and then fills a pool of slots. Each public call takes a slot
 * through Lease, hands its connection to Run, and does its work there in one transaction of
 * prepared statements. Slots are the only state shared between threads; mutex_ guards them and
 * returned_ wakes a waiting call. Races between servers are settled inside single SQL statements,
 * by unique keys and version checks, not by locks in this process.
 */
#include "server/PostgresStore.h"

#include <array>
#include <pqxx/pqxx>

#include "server/StoreError.h"

namespace server {
namespace {
// Applied in order at start, each once; the database records the last it has. Never edit a shipped step.
constexpr std::array<const char*, 1> kMigrations = {
    R"sql(
    CREATE TABLE players (
        id BIGSERIAL PRIMARY KEY,
        name TEXT NOT NULL,
        name_key TEXT NOT NULL UNIQUE,
        password_hash TEXT NOT NULL,
        created_at_ms BIGINT NOT NULL
    );
    CREATE TABLE sessions (
        token_hash TEXT PRIMARY KEY,
        player_id BIGINT NOT NULL REFERENCES players(id),
        expires_at_ms BIGINT NOT NULL
    );
    CREATE INDEX sessions_by_player ON sessions(player_id);
    CREATE TABLE saved_games (
        player_id BIGINT NOT NULL REFERENCES players(id),
        name TEXT NOT NULL,
        data BYTEA NOT NULL,
        version BIGINT NOT NULL,
        saved_at_ms BIGINT NOT NULL,
        played_seconds BIGINT NOT NULL,
        description TEXT NOT NULL,
        PRIMARY KEY (player_id, name)
    );
    CREATE TABLE scores (
        board TEXT NOT NULL,
        player_id BIGINT NOT NULL REFERENCES players(id),
        score BIGINT NOT NULL,
        PRIMARY KEY (board, player_id)
    );
    CREATE INDEX scores_by_rank ON scores(board, score DESC);
    )sql",
};

// Any number, as long as no other program on the same database uses it for its own advisory lock.
constexpr int64_t kMigrationLock = 0x6372756d62;  // "crumb"

// Takes the time from the database, so servers whose clocks differ stamp rows alike. The epoch is
// in seconds with a fraction: 1700000000.25 becomes 1700000000250. It is pasted into the SQL text,
// so it must stay a constant.
const char* const kNowMs = "(EXTRACT(EPOCH FROM clock_timestamp()) * 1000)::BIGINT";

// Prepared statements belong to one connection, which is why Connect() calls this for each new
// one. Parameters are bound by position, so a change to the $n order here needs the same change in
// the method that runs the statement.
void Prepare(pqxx::connection& c) {
    c.prepare("ping", "SELECT 1");
    // A taken name_key inserts nothing and returns no row instead of raising an error. The attempt
    // still uses up an id from the sequence, so player ids can have gaps.
    c.prepare("create_player", std::string("INSERT INTO players (name, name_key, password_hash, created_at_ms) "
                                           "VALUES ($1, $2, $3, ") +
                                   kNowMs + ") ON CONFLICT (name_key) DO NOTHING RETURNING id");
    c.prepare("find_player", "SELECT id, name, password_hash FROM players WHERE name_key = $1");
    c.prepare("create_session", "INSERT INTO sessions (token_hash, player_id, expires_at_ms) VALUES ($1, $2, $3)");
    // Strictly later than $2, the exact complement of delete_expired: a session expiring at 5000
    // is found at 4999, while at 5000 it is no longer found and may be deleted.
    c.prepare("find_session",
              "SELECT p.id, p.name, s.expires_at_ms FROM sessions s JOIN players p ON p.id = s.player_id "
              "WHERE s.token_hash = $1 AND s.expires_at_ms > $2");
    c.prepare("delete_session", "DELETE FROM sessions WHERE token_hash = $1");
    c.prepare("delete_expired", "DELETE FROM sessions WHERE player_id = $1 AND expires_at_ms <= $2");
    c.prepare("read_save",
              "SELECT data, version, saved_at_ms, played_seconds, description FROM saved_games "
              "WHERE player_id = $1 AND name = $2");
    c.prepare("insert_save",
              "INSERT INTO saved_games (player_id, name, data, version, saved_at_ms, played_seconds, description) "
              "VALUES ($1, $2, $3, 1, $4, $5, $6) ON CONFLICT (player_id, name) DO NOTHING RETURNING version");
    c.prepare("update_save",
              "UPDATE saved_games SET data = $3, version = version + 1, saved_at_ms = $4, played_seconds = $5, "
              "description = $6 WHERE player_id = $1 AND name = $2 AND version = $7 RETURNING version");
    c.prepare("save_version", "SELECT version FROM saved_games WHERE player_id = $1 AND name = $2");
    c.prepare("delete_save", "DELETE FROM saved_games WHERE player_id = $1 AND name = $2");
    c.prepare("submit_score",
              "INSERT INTO scores (board, player_id, score) VALUES ($1, $2, $3) ON CONFLICT (board, player_id) "
              "DO UPDATE SET score = GREATEST(scores.score, excluded.score) RETURNING score");
    // Equal scores are ordered by name in byte order; the "C" collation keeps that order the same
    // whatever locale the database has.
    c.prepare("top_scores",
              "SELECT p.name, s.score FROM scores s JOIN players p ON p.id = s.player_id WHERE s.board = $1 "
              "ORDER BY s.score DESC, p.name COLLATE \"C\" ASC LIMIT $2");
    // Counts only strictly higher scores, so equal scores get the same count. With 90, 80, 80 and
    // 70 the counts are 0, 1, 1 and 3.
    c.prepare("player_score",
              "SELECT p.name, s.score, (SELECT COUNT(*) FROM scores o WHERE o.board = s.board AND o.score > "
              "s.score) FROM scores s JOIN players p ON p.id = s.player_id WHERE s.board = $1 AND s.player_id = $2");
}

// Runs `body` in a transaction on a leased connection, turning driver failures into StoreError.
template <class Body>
auto Run(pqxx::connection& c, Body&& body) {
    try {
        pqxx::work work(c);
        // The result is held in a variable so that the commit comes before the return. A void
        // result could not be stored, so bodies with nothing to report return 0.
        auto result = body(work);
        // An exception before this point destroys `work` uncommitted, which rolls back everything
        // the body did.
        work.commit();
        return result;
    } catch (const pqxx::failure& failure) {
        throw StoreError(std::string("postgresql: ") + failure.what());
    }
}
}  // namespace

// A connection taken from the pool for one call, handed back when it goes out of scope. A connection that
// broke is replaced by a new one on its next lease.
class PostgresStore::Lease {
public:
    explicit Lease(PostgresStore& store) : store_(store) {
        std::unique_lock lock(store.mutex_);
        // Waits without a time limit until a slot is free. A method must therefore not call
        // another leasing method while it holds a lease: with a pool of one it would wait for
        // itself.
        store.returned_.wait(lock, [&] { return !store.idle_.empty(); });
        connection_ = std::move(store.idle_.back());
        store.idle_.pop_back();
    }
    ~Lease() {
        std::lock_guard lock(store_.mutex_);
        // The slot goes back even if its connection is null or broken, so a failed call never
        // shrinks the pool. The vector held this many slots before, so the push does not need to
        // allocate.
        store_.idle_.push_back(std::move(connection_));
        store_.returned_.notify_one();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    pqxx::connection& operator*() {
        // Connecting happens here, outside the pool's mutex, so a slow connect does not hold up
        // other leases. If Connect() throws, the slot is returned as it was and the next lease
        // tries again.
        if (!connection_ || !connection_->is_open()) connection_ = store_.Connect();
        return *connection_;
    }

private:
    PostgresStore& store_;
    std::unique_ptr<pqxx::connection> connection_;
};

PostgresStore::PostgresStore(const std::string& uri, int connections) : uri_(uri) {
    auto first = Connect();
    Migrate(*first);
    idle_.push_back(std::move(first));
    // For 4 connections the pool starts with one open and three null slots. A count of 1 or less
    // still leaves the first slot, so a lease always has something to wait for.
    for (int i = 1; i < connections; ++i) idle_.push_back(nullptr);  // opened on first use
}

PostgresStore::~PostgresStore() = default;

std::unique_ptr<pqxx::connection> PostgresStore::Connect() {
    try {
        auto c = std::make_unique<pqxx::connection>(uri_);
        Prepare(*c);
        return c;
    } catch (const std::exception& failure) {
        // libpq's message can quote the URI, password included: keep only that the connection failed.
        (void)failure;
        throw StoreError("postgresql: cannot connect to the database");
    }
}

// All steps and their version rows share one transaction, so a step that fails leaves neither a
// half-built schema nor a wrong version. The advisory lock ends with that transaction and needs no
// unlock.
void PostgresStore::Migrate(pqxx::connection& c) {
    Run(c, [](pqxx::work& work) {
        // Servers starting together on one database take turns here.
        work.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
        work.exec("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at_ms BIGINT)");
        const auto have = work.exec1("SELECT COALESCE(MAX(version), 0) FROM schema_migrations")[0].as<int64_t>();
        if (have > static_cast<int64_t>(kMigrations.size()))
            throw StoreError("the database is at schema version " + std::to_string(have) +
                             ", newer than this server knows (" + std::to_string(kMigrations.size()) + ")");
        // The recorded version is also the index of the next step. At version 0 the loop runs
        // kMigrations[0] and records 1; at the next start `have` is 1 and, with one step in the
        // array, nothing runs.
        for (auto step = static_cast<size_t>(have); step < kMigrations.size(); ++step) {
            work.exec(kMigrations[step]);
            work.exec_params(std::string("INSERT INTO schema_migrations (version, applied_at_ms) VALUES ($1, ") +
                                 kNowMs + ")",
                             static_cast<int64_t>(step + 1));
        }
        return 0;
    });
}

int PostgresStore::SchemaVersion() {
    Lease lease(*this);
    return Run(*lease, [](pqxx::work& work) {
        return work.exec1("SELECT COALESCE(MAX(version), 0) FROM schema_migrations")[0].as<int>();
    });
}

// A database that cannot be reached shows up as a StoreError, not as false. The call needs a lease
// like any other, so it waits while the pool is fully in use.
bool PostgresStore::Ping() {
    Lease lease(*this);
    return Run(*lease, [](pqxx::work& work) { return work.exec_prepared1("ping")[0].as<int>() == 1; });
}

bool PostgresStore::CreatePlayer(const std::string& name, const std::string& passwordHash) {
    Lease lease(*this);
    return Run(*lease, [&](pqxx::work& work) {
        // No row means the key was taken, reported as false. Uniqueness is decided on
        // NameKey(name), and FindPlayer() must derive its key the same way to find the row.
        return !work.exec_prepared("create_player", name, NameKey(name), passwordHash).empty();
    });
}

std::optional<PlayerCredentials> PostgresStore::FindPlayer(const std::string& name) {
    Lease lease(*this);
    return Run(*lease, [&](pqxx::work& work) -> std::optional<PlayerCredentials> {
        const auto rows = work.exec_prepared("find_player", NameKey(name));
        if (rows.empty()) return std::nullopt;
        return PlayerCredentials{rows[0][0].as<int64_t>(), rows[0][1].as<std::string>(),
                                 rows[0][2].as<std::string>()};
    });
}

// A token hash already stored, or a player id that does not exist, breaks a table constraint and
// surfaces as a StoreError.
void PostgresStore::CreateSession(const std::string& tokenHash, int64_t playerId, int64_t expiresAtMs) {
    Lease lease(*this);
    Run(*lease, [&](pqxx::work& work) {
        work.exec_prepared("create_session", tokenHash, playerId, expiresAtMs);
        return 0;
    });
}

std::optional<PlayerCredentials> PostgresStore::FindSession(const std::string& tokenHash, int64_t nowMs) {
    Lease lease(*this);
    return Run(*lease, [&](pqxx::work& work) -> std::optional<PlayerCredentials> {
        const auto rows = work.exec_prepared("find_session", tokenHash, nowMs);
        if (rows.empty()) return std::nullopt;
        // The password hash is left empty because the query does not read it; the last value is
        // the session's expiry.
        return PlayerCredentials{rows[0][0].as<int64_t>(), rows[0][1].as<std::string>(), {},
                                 rows[0][2].as<int64_t>()};
    });
}

void PostgresStore::DeleteSession(const std::string& tokenHash) {
    Lease lease(*this);
    Run(*lease, [&](pqxx::work& work) {
        work.exec_prepared("delete_session", tokenHash);
        return 0;
    });
}

void PostgresStore::DeleteExpiredSessions(int64_t playerId, int64_t nowMs) {
    Lease lease(*this);
    Run(*lease, [&](pqxx::work& work) {
        work.exec_prepared("delete_expired", playerId, nowMs);
        return 0;
    });
}

std::optional<SavedGame> PostgresStore::ReadSave(int64_t playerId, const std::string& name) {
    Lease lease(*this);
    return Run(*lease, [&](pqxx::work& work) -> std::optional<SavedGame> {
        const auto rows = work.exec_prepared("read_save", playerId, name);
        if (rows.empty()) return std::nullopt;
        const pqxx::binarystring data(rows[0][0]);
        return SavedGame{data.str(), rows[0][1].as<int64_t>(), rows[0][2].as<int64_t>(), rows[0][3].as<int64_t>(),
                         rows[0][4].as<std::string>()};
    });
}

// Base version 0 means the caller expects no save yet, and the insert starts it at version 1. Any
// other base must equal the stored version: with 4 stored, a write based on 4 makes it 5, and a
// second write also based on 4 matches no row and gets Conflict with 5. Check and change are one
// statement, so two writers cannot both succeed from the same base.
WriteResult PostgresStore::WriteSave(int64_t playerId, const std::string& name, int64_t baseVersion,
                                     const SaveWrite& write) {
    Lease lease(*this);
    return Run(*lease, [&](pqxx::work& work) -> WriteResult {
        // Built from pointer and length, so zero bytes inside the save are kept.
        const pqxx::binarystring data(write.data.data(), write.data.size());
        const auto written =
            baseVersion == 0
                ? work.exec_prepared("insert_save", playerId, name, data, write.savedAtMs, write.playedSeconds,
                                     write.description)
                : work.exec_prepared("update_save", playerId, name, data, write.savedAtMs, write.playedSeconds,
                                     write.description, baseVersion);
        if (!written.empty()) return {WriteOutcome::Written, written[0][0].as<int64_t>()};
        const auto current = work.exec_prepared("save_version", playerId, name);
        // Version 0 in a conflict says that no save exists, for example when an update names one
        // that was deleted.
        return {WriteOutcome::Conflict, current.empty() ? 0 : current[0][0].as<int64_t>()};
    });
}

bool PostgresStore::DeleteSave(int64_t playerId, const std::string& name) {
    Lease lease(*this);
    return Run(*lease,
               [&](pqxx::work& work) { return work.exec_prepared("delete_save", playerId, name).affected_rows() == 1; });
}

int64_t PostgresStore::SubmitScore(const std::string& board, int64_t playerId, int64_t score) {
    Lease lease(*this);
    return Run(*lease, [&](pqxx::work& work) {
        // DO UPDATE returns a row even when the score stays the same, so exactly one row can be
        // relied on. The value is the player's best: submitting 300 over a stored 500 returns 500.
        return work.exec_prepared1("submit_score", board, playerId, score)[0].as<int64_t>();
    });
}

std::vector<ScoreEntry> PostgresStore::TopScores(const std::string& board, int limit) {
    Lease lease(*this);
    return Run(*lease, [&](pqxx::work& work) {
        std::vector<ScoreEntry> entries;
        for (const auto& row : work.exec_prepared("top_scores", board, limit))
            entries.push_back({0, row[0].as<std::string>(), row[1].as<int64_t>()});
        RankOrderedScores(entries);
        return entries;
    });
}

std::optional<ScoreEntry> PostgresStore::PlayerScore(const std::string& board, int64_t playerId) {
    Lease lease(*this);
    return Run(*lease, [&](pqxx::work& work) -> std::optional<ScoreEntry> {
        const auto rows = work.exec_prepared("player_score", board, playerId);
        if (rows.empty()) return std::nullopt;
        // One more than the number of higher scores, so a player with nobody above gets rank 1 and
        // tied players share a rank.
        return ScoreEntry{rows[0][2].as<int64_t>() + 1, rows[0][0].as<std::string>(), rows[0][1].as<int64_t>()};
    });
}

}  // namespace server
