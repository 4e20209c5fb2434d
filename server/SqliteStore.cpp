#include "server/SqliteStore.h"

#include <sqlite3.h>

#include <array>

#include "server/StoreError.h"

namespace server {
namespace {
// Applied in order at start, each once; a file records the last it has. Never edit a shipped step: add one.
constexpr std::array<const char*, 1> kMigrations = {
    R"sql(
    CREATE TABLE players (
        id INTEGER PRIMARY KEY,
        name TEXT NOT NULL,
        name_key TEXT NOT NULL UNIQUE,
        password_hash TEXT NOT NULL,
        created_at_ms INTEGER NOT NULL
    );
    CREATE TABLE sessions (
        token_hash TEXT PRIMARY KEY,
        player_id INTEGER NOT NULL REFERENCES players(id),
        expires_at_ms INTEGER NOT NULL
    );
    CREATE INDEX sessions_by_player ON sessions(player_id);
    CREATE TABLE saved_games (
        player_id INTEGER NOT NULL REFERENCES players(id),
        name TEXT NOT NULL,
        data BLOB NOT NULL,
        version INTEGER NOT NULL,
        saved_at_ms INTEGER NOT NULL,
        played_seconds INTEGER NOT NULL,
        description TEXT NOT NULL,
        PRIMARY KEY (player_id, name)
    );
    CREATE TABLE scores (
        board TEXT NOT NULL,
        player_id INTEGER NOT NULL REFERENCES players(id),
        score INTEGER NOT NULL,
        PRIMARY KEY (board, player_id)
    );
    CREATE INDEX scores_by_rank ON scores(board, score DESC);
    )sql",
};
}  // namespace

// A statement with bound parameters. Each SQL text is prepared once per store and kept; going out of scope
// resets it for its next use. Used only under the store's mutex.
class SqliteStore::Statement {
public:
    // The map slot is held by reference, so the first use of a literal prepares straight into the
    // cache and later uses find it there. The key is the pointer, so pass string literals: SQL
    // text built at run time could reuse an address and fetch the wrong statement.
    Statement(SqliteStore& store, const char* sql) : db_(store.db_) {
        sqlite3_stmt*& kept = store.statements_[sql];
        if (!kept && sqlite3_prepare_v2(db_, sql, -1, &kept, nullptr) != SQLITE_OK) Fail("prepare");
        stmt_ = kept;
    }
    // Many callers stop at their first row, which leaves the query open; the reset ends it, so it
    // does not hold on to its read of the database. Clearing the bindings frees the copied values
    // and keeps them out of the next use.
    ~Statement() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameter indexes start at 1, while the column numbers of Int and Text start at 0.
    Statement& Bind(int index, int64_t value) {
        if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail("bind");
        return *this;
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed for temporaries: in FindPlayer
    // the NameKey result is gone before Step runs. An empty string has a non-null data pointer, so
    // it is bound as empty text and not as NULL, which the NOT NULL columns would refuse.
    Statement& Bind(int index, const std::string& value) {
        if (sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
            SQLITE_OK)
            Fail("bind");
        return *this;
    }
    // Binds as a blob so that the save data is stored as raw bytes, not as text in the database
    // encoding.
    Statement& BindBlob(int index, const std::string& value) {
        if (sqlite3_bind_blob(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
            SQLITE_OK)
            Fail("bind");
        return *this;
    }
    // True while a row is available.
    bool Step() {
        // A write without RETURNING gives no rows, so it is finished when this returns false; its
        // callers ignore the result and rely on the exception for failures.
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Fail("step");
        return false;
    }
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    // Serves text and blob columns alike. The length comes from SQLite, so zero bytes inside a
    // save survive, and the bytes are copied because the pointer dies at the next step or reset.
    // SQLite gives a null pointer for NULL and for an empty blob; both become an empty string.
    std::string Text(int column) const {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    // sqlite3_errmsg describes the latest failed call on the connection, so call this before any
    // other SQLite call.
    [[noreturn]] void Fail(const char* what) const {
        throw StoreError(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

SqliteStore::SqliteStore(const std::string& path) {
    // NOMUTEX turns off SQLite's own locking of the connection, which leaves mutex_ as the only
    // thing keeping threads apart.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle that must be closed. The message belongs to
        // that handle, so it is copied first.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw StoreError("cannot open the SQLite file " + path + ": " + why);
    }
    // The destructor does not run when a constructor throws, so the handler does the same cleanup
    // itself.
    try {
        // Comes first so that the statements below can already wait up to five seconds for a lock
        // held by another process. A wait during a later call also holds mutex_, so the other
        // threads wait with it.
        sqlite3_busy_timeout(db_, 5000);
        // WAL: readers never block the writer and a killed process leaves every committed write in place.
        // NORMAL sync loses nothing when the process dies; only a power cut can take the last commits.
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=NORMAL");
        // SQLite sets this per connection and ignores it inside a transaction, so it has to come
        // before Migrate. Without it the REFERENCES clauses would not be enforced.
        Execute("PRAGMA foreign_keys=ON");
        Migrate();
    } catch (...) {
        for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        sqlite3_close(db_);
        throw;
    }
}

SqliteStore::~SqliteStore() {
    // Statements go before the connection: sqlite3_close refuses to close while any is left.
    // Finalizing a null entry, left by a failed prepare, does nothing.
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

// sqlite3_exec runs every statement in the text, which a migration step with several CREATEs
// needs; preparing would compile just the first. The error text is SQLite's to free, so it is
// copied before that.
void SqliteStore::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError("sqlite: " + why);
    }
}

int SqliteStore::SchemaVersion() {
    std::lock_guard lock(mutex_);
    // MAX over an empty table yields one row holding NULL, which COALESCE turns into version 0.
    Statement read(*this, "SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    read.Step();
    return static_cast<int>(read.Int(0));
}

void SqliteStore::Migrate() {
    Execute("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at_ms INTEGER)");
    // IMMEDIATE takes the write lock before reading the version, so two servers starting on one file
    // cannot both apply a step.
    Execute("BEGIN IMMEDIATE");
    try {
        Statement current(*this, "SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
        current.Step();
        const auto have = static_cast<size_t>(current.Int(0));
        // A file from a newer server is refused, as its tables may not match the SQL here.
        if (have > kMigrations.size())
            throw StoreError("the database is at schema version " + std::to_string(have) +
                             ", newer than this server knows (" + std::to_string(kMigrations.size()) + ")");
        // The step at index i brings the file to version i + 1: a new file has version 0, runs
        // index 0 and records 1. A file at version 1 skips the loop while there is one step.
        for (size_t step = have; step < kMigrations.size(); ++step) {
            Execute(kMigrations[step]);
            // The Julian day 2440587.5 is the start of the Unix epoch, and 86400000 is the
            // milliseconds in a day. The row commits together with its step, so a failed step is
            // not recorded as done.
            Statement record(*this, "INSERT INTO schema_migrations (version, applied_at_ms) VALUES (?, "
                                  "CAST((julianday('now') - 2440587.5) * 86400000 AS INTEGER))");
            record.Bind(1, static_cast<int64_t>(step + 1)).Step();
        }
        Execute("COMMIT");
    } catch (...) {
        // Unwinding has reset the statements by now. The result is ignored and Execute is avoided,
        // so a failing rollback cannot replace the first error.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

bool SqliteStore::Ping() {
    std::lock_guard lock(mutex_);
    Statement ping(*this, "SELECT 1");
    return ping.Step() && ping.Int(0) == 1;
}

// The unique name_key decides, with no lookup beforehand, so two servers on one file cannot both
// create the name. After "Anna", "ANNA" folds to the same key, inserts nothing and returns false.
// The lock is still held when sqlite3_changes is read, so the count belongs to this insert.
bool SqliteStore::CreatePlayer(const std::string& name, const std::string& passwordHash) {
    std::lock_guard lock(mutex_);
    Statement insert(*this,
                     "INSERT INTO players (name, name_key, password_hash, created_at_ms) VALUES (?, ?, ?, "
                     "CAST((julianday('now') - 2440587.5) * 86400000 AS INTEGER)) ON CONFLICT (name_key) DO NOTHING");
    insert.Bind(1, name).Bind(2, NameKey(name)).Bind(3, passwordHash).Step();
    return sqlite3_changes(db_) == 1;
}

// The name comes back as it was registered, not as it was asked for, and sessionExpiresAtMs stays
// 0.
std::optional<PlayerCredentials> SqliteStore::FindPlayer(const std::string& name) {
    std::lock_guard lock(mutex_);
    Statement find(*this, "SELECT id, name, password_hash FROM players WHERE name_key = ?");
    find.Bind(1, NameKey(name));
    if (!find.Step()) return std::nullopt;
    return PlayerCredentials{find.Int(0), find.Text(1), find.Text(2)};
}

// A repeated token hash or an unknown player id breaks a constraint and throws StoreError.
void SqliteStore::CreateSession(const std::string& tokenHash, int64_t playerId, int64_t expiresAtMs) {
    std::lock_guard lock(mutex_);
    Statement insert(*this, "INSERT INTO sessions (token_hash, player_id, expires_at_ms) VALUES (?, ?, ?)");
    insert.Bind(1, tokenHash).Bind(2, playerId).Bind(3, expiresAtMs).Step();
}

// A session expiring exactly at nowMs is already over here, and DeleteExpiredSessions removes it
// with <=, so the two conditions never overlap. The password hash is left empty.
std::optional<PlayerCredentials> SqliteStore::FindSession(const std::string& tokenHash, int64_t nowMs) {
    std::lock_guard lock(mutex_);
    Statement find(*this,
                   "SELECT p.id, p.name, s.expires_at_ms FROM sessions s JOIN players p ON p.id = s.player_id "
                   "WHERE s.token_hash = ? AND s.expires_at_ms > ?");
    find.Bind(1, tokenHash).Bind(2, nowMs);
    if (!find.Step()) return std::nullopt;
    return PlayerCredentials{find.Int(0), find.Text(1), {}, find.Int(2)};
}

// Deleting a session that is not there is no error.
void SqliteStore::DeleteSession(const std::string& tokenHash) {
    std::lock_guard lock(mutex_);
    Statement remove(*this, "DELETE FROM sessions WHERE token_hash = ?");
    remove.Bind(1, tokenHash).Step();
}

void SqliteStore::DeleteExpiredSessions(int64_t playerId, int64_t nowMs) {
    std::lock_guard lock(mutex_);
    Statement remove(*this, "DELETE FROM sessions WHERE player_id = ? AND expires_at_ms <= ?");
    remove.Bind(1, playerId).Bind(2, nowMs).Step();
}

std::optional<SavedGame> SqliteStore::ReadSave(int64_t playerId, const std::string& name) {
    std::lock_guard lock(mutex_);
    Statement read(*this,
                   "SELECT data, version, saved_at_ms, played_seconds, description FROM saved_games "
                   "WHERE player_id = ? AND name = ?");
    read.Bind(1, playerId).Bind(2, name);
    if (!read.Step()) return std::nullopt;
    // The column order of the query follows the field order of SavedGame, so a change to one needs
    // the other.
    return SavedGame{read.Text(0), read.Int(1), read.Int(2), read.Int(3), read.Text(4)};
}

// The version check and the write are one statement, so nothing can slip in between. With version
// 3 stored, a write based on 3 stores 4; a second write based on 3 then matches no row and returns
// Conflict with 4. A base of 0 against an existing save also conflicts, and a nonzero base with no
// save returns Conflict with 0.
WriteResult SqliteStore::WriteSave(int64_t playerId, const std::string& name, int64_t baseVersion,
                                   const SaveWrite& write) {
    std::lock_guard lock(mutex_);
    if (baseVersion == 0) {
        Statement insert(*this,
                         "INSERT INTO saved_games (player_id, name, data, version, saved_at_ms, played_seconds, "
                         "description) VALUES (?, ?, ?, 1, ?, ?, ?) ON CONFLICT (player_id, name) DO NOTHING");
        insert.Bind(1, playerId).Bind(2, name).BindBlob(3, write.data).Bind(4, write.savedAtMs);
        insert.Bind(5, write.playedSeconds).Bind(6, write.description).Step();
        if (sqlite3_changes(db_) == 1) return {WriteOutcome::Written, 1};
    } else {
        Statement update(*this,
                         "UPDATE saved_games SET data = ?, version = version + 1, saved_at_ms = ?, "
                         "played_seconds = ?, description = ? WHERE player_id = ? AND name = ? AND version = ?");
        update.BindBlob(1, write.data).Bind(2, write.savedAtMs).Bind(3, write.playedSeconds);
        update.Bind(4, write.description).Bind(5, playerId).Bind(6, name).Bind(7, baseVersion).Step();
        if (sqlite3_changes(db_) == 1) return {WriteOutcome::Written, baseVersion + 1};
    }
    Statement current(*this, "SELECT version FROM saved_games WHERE player_id = ? AND name = ?");
    current.Bind(1, playerId).Bind(2, name);
    return {WriteOutcome::Conflict, current.Step() ? current.Int(0) : 0};
}

bool SqliteStore::DeleteSave(int64_t playerId, const std::string& name) {
    std::lock_guard lock(mutex_);
    Statement remove(*this, "DELETE FROM saved_games WHERE player_id = ? AND name = ?");
    remove.Bind(1, playerId).Bind(2, name).Step();
    // The primary key is (player_id, name), so the count is 0 or 1.
    return sqlite3_changes(db_) == 1;
}

// In the upsert the bare score is the stored one and excluded.score the new one: with 900 stored,
// sending 700 keeps 900 and returns it.
int64_t SqliteStore::SubmitScore(const std::string& board, int64_t playerId, int64_t score) {
    std::lock_guard lock(mutex_);
    Statement upsert(*this,
                     "INSERT INTO scores (board, player_id, score) VALUES (?, ?, ?) ON CONFLICT (board, player_id) "
                     "DO UPDATE SET score = MAX(score, excluded.score) RETURNING score");
    upsert.Bind(1, board).Bind(2, playerId).Bind(3, score);
    if (!upsert.Step()) throw StoreError("sqlite: the score upsert returned no row");
    const int64_t best = upsert.Int(0);
    // The score is read before this, as stepping on drops the row. Running to the end lets a
    // failure while finishing the write throw here; the destructor ignores what the reset returns.
    while (upsert.Step()) {
    }
    return best;
}

// The name breaks ties, so equal scores keep a steady order. SQLite takes a negative LIMIT as no
// limit, so the caller has to keep it in range.
std::vector<ScoreEntry> SqliteStore::TopScores(const std::string& board, int limit) {
    std::lock_guard lock(mutex_);
    Statement top(*this,
                  "SELECT p.name, s.score FROM scores s JOIN players p ON p.id = s.player_id WHERE s.board = ? "
                  "ORDER BY s.score DESC, p.name ASC LIMIT ?");
    top.Bind(1, board).Bind(2, limit);
    std::vector<ScoreEntry> entries;
    while (top.Step()) entries.push_back({0, top.Text(0), top.Int(1)});
    RankOrderedScores(entries);
    return entries;
}

// The rank is one more than the number of strictly better scores, which agrees with
// RankOrderedScores: with 50, 40, 40, 30 on the board, a 40 has one above it and ranks 2, and the
// 30 has three above it and ranks 4.
std::optional<ScoreEntry> SqliteStore::PlayerScore(const std::string& board, int64_t playerId) {
    std::lock_guard lock(mutex_);
    Statement own(*this,
                  "SELECT p.name, s.score, (SELECT COUNT(*) FROM scores o WHERE o.board = s.board AND o.score > "
                  "s.score) FROM scores s JOIN players p ON p.id = s.player_id WHERE s.board = ? AND s.player_id = ?");
    own.Bind(1, board).Bind(2, playerId);
    if (!own.Step()) return std::nullopt;
    return ScoreEntry{own.Int(2) + 1, own.Text(0), own.Int(1)};
}

}  // namespace server
