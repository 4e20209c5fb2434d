/*
 * Keeps saved games on a games server, with optimistic versioning to notice saves from other
 * devices. Open fetches a record and remembers its data and version in opened_; ReadData answers
 * from there, and Commit sends new data with that version as its base. When the server answers
 * 409, SettleConflict opens the record again, and the copy with the later "lastSaved" wins. A
 * record must therefore be opened before it is read or committed. Results are reported through
 * callbacks in a later frame, not inside the call.
 */
#include "platform/gamesservices/HttpSavedGamesClient.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "platform/gamesservices/ReportQueue.h"

namespace platform {
namespace {
// Maps an answer that was not a success. Codes without a case of their own, such as 500 or a 409
// that may not be retried, become InternalError, and so does a 200 whose body could not be used.
SavedGameRequestStatus StatusOf(const HttpAnswer& answer) {
    if (answer.status == 0) return SavedGameRequestStatus::TimeoutError;
    if (answer.status == 401) return SavedGameRequestStatus::AuthenticationError;
    if (answer.status == 400 || answer.status == 413) return SavedGameRequestStatus::BadInputError;
    return SavedGameRequestStatus::InternalError;
}

// Builds the metadata of an open record from a server reply. Missing or mistyped fields become an
// empty description or zero rather than failing the open.
SavedGameMetadata MetadataOf(const std::string& filename, const engine::Json& body) {
    SavedGameMetadata metadata;
    metadata.filename = filename;
    metadata.isOpen = true;
    metadata.description = engine::JsonAs<std::string>(body.value("description", engine::Json())).value_or("");
    const int64_t played = engine::JsonAs<int64_t>(body.value("playedSeconds", engine::Json())).value_or(0);
    // The server counts whole seconds and TimeSpan counts ticks, so 90 seconds becomes 90 *
    // TicksPerSecond.
    metadata.totalTimePlayed = engine::TimeSpan{played * engine::TimeSpan::TicksPerSecond};
    const int64_t savedAt = engine::JsonAs<int64_t>(body.value("savedAt", engine::Json())).value_or(0);
    // savedAt is in milliseconds: 1500 becomes 1.5 Unix seconds.
    metadata.lastModifiedTimestamp = engine::DateTime::FromUnixSeconds(static_cast<double>(savedAt) / 1000.0);
    return metadata;
}

// The save moment the game's wrapper carries ("lastSaved", a file time), or nullopt when the text has none.
std::optional<int64_t> LastSaved(const std::string& data) {
    const std::optional<engine::Json> parsed = engine::ParseJson(data);
    if (!parsed || !parsed->is_object() || !parsed->contains("lastSaved")) return std::nullopt;
    return engine::JsonAs<int64_t>((*parsed)["lastSaved"]);
}

void Later(std::function<void()> report) { ReportQueue::Post(std::move(report)); }
}  // namespace

void HttpSavedGamesClient::Open(const std::string& filename, OpenCallback callback) {
    if (!IsResourceName(filename)) {
        engine::Log::Warning("HttpSavedGamesClient: a saved game name the server cannot hold was refused");
        return Later([callback] { callback(SavedGameRequestStatus::BadInputError, SavedGameMetadata{}); });
    }
    // token_() is asked at the time of the call, so a sign-in since the last request takes effect.
    // When signed out, the request goes without a token and the server decides.
    requests_.Send("GET", "/v1/saves/" + filename, "", token_(), [this, filename, callback](const HttpAnswer& a) {
        // A record the server does not have opens as a new, empty one. The default Copy is stored
        // so that a first Commit finds an entry and a base version.
        if (a.status == 404) {
            opened_[filename] = Copy{};
            SavedGameMetadata empty;
            empty.filename = filename;
            empty.isOpen = true;
            return callback(SavedGameRequestStatus::Success, empty);
        }
        const std::optional<engine::Json> body = a.status == 200 ? engine::ParseJson(a.body) : std::nullopt;
        const std::optional<std::string> data =
            body && body->is_object() ? engine::JsonAs<std::string>(body->value("data", engine::Json()))
                                      : std::nullopt;
        const std::optional<int64_t> version =
            body && body->is_object() ? engine::JsonAs<int64_t>(body->value("version", engine::Json()))
                                      : std::nullopt;
        // Both fields are needed: the data for ReadData, the version as the base of the next
        // Commit. Nothing is stored otherwise, so an earlier opened copy stays as it was.
        if (!data || !version) {
            if (a.status == 200) engine::Log::Warning("HttpSavedGamesClient: the server's saved game is malformed");
            return callback(a.status == 200 ? SavedGameRequestStatus::InternalError : StatusOf(a),
                            SavedGameMetadata{});
        }
        // Stored before the callback runs, because the callback may go straight on to ReadData or
        // Commit.
        opened_[filename] = Copy{*version, *data};
        callback(SavedGameRequestStatus::Success, MetadataOf(filename, *body));
    });
}

void HttpSavedGamesClient::ReadData(const SavedGameMetadata& metadata, ReadCallback callback) {
    const auto found = opened_.find(metadata.filename);
    if (!metadata.isOpen || found == opened_.end())
        return Later([callback] { callback(SavedGameRequestStatus::BadInputError, std::string()); });
    // The open fetched the data already.
    Later([callback, data = found->second.data] { callback(SavedGameRequestStatus::Success, data); });
}

// The base version is the one last seen from the server, by an Open or by an earlier Commit. A
// save made elsewhere since then makes the server answer 409.
void HttpSavedGamesClient::Commit(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
                                  std::string data, CommitCallback callback) {
    const auto found = opened_.find(metadata.filename);
    if (!metadata.isOpen || found == opened_.end())
        return Later([callback] { callback(SavedGameRequestStatus::BadInputError, SavedGameMetadata{}); });
    Put(metadata.filename, update, std::move(data), found->second.version, true, std::move(callback));
}

// Sends one save. mayRetry is true from Commit and false from SettleConflict, so a conflict is
// settled at most once per Commit; a second 409 is reported as InternalError.
void HttpSavedGamesClient::Put(const std::string& filename, const SavedGameMetadataUpdate& update, std::string data,
                               int64_t base, bool mayRetry, CommitCallback callback) {
    std::string body;
    try {
        body = engine::Json{{"data", data},
                            {"baseVersion", base},
                            {"playedSeconds", std::llround(update.totalTimePlayed.TotalSeconds())},
                            {"description", update.description}}
                   .dump();
    } catch (const engine::Json::exception&) {
        engine::Log::Warning("HttpSavedGamesClient: a saved game that is not UTF-8 text cannot be sent");
        return Later([callback] { callback(SavedGameRequestStatus::BadInputError, SavedGameMetadata{}); });
    }
    requests_.Send("PUT", "/v1/saves/" + filename, std::move(body), token_(),
                   [this, filename, update, data, mayRetry, callback](const HttpAnswer& a) {
                       if (a.status == 409 && mayRetry) return SettleConflict(filename, update, data, callback);
                       const std::optional<engine::Json> body =
                           a.status == 200 ? engine::ParseJson(a.body) : std::nullopt;
                       const std::optional<int64_t> version =
                           body && body->is_object() ? engine::JsonAs<int64_t>(body->value("version", engine::Json()))
                                                     : std::nullopt;
                       if (!version) return callback(StatusOf(a), SavedGameMetadata{});
                       // Remembers the new version, so the next Commit can follow without another
                       // Open and does not conflict with this one.
                       opened_[filename] = Copy{*version, data};
                       SavedGameMetadata metadata = MetadataOf(filename, *body);
                       metadata.description = update.description;
                       metadata.totalTimePlayed = update.totalTimePlayed;
                       callback(SavedGameRequestStatus::Success, metadata);
                   });
}

// Runs when the server holds a newer version than the save was based on. Opening again replaces
// the entry in opened_ with the server's copy, which supplies the time to compare and the base for
// the second Put. If that open fails, its status becomes the result of the commit.
void HttpSavedGamesClient::SettleConflict(const std::string& filename, const SavedGameMetadataUpdate& update,
                                          std::string data, CommitCallback callback) {
    Open(filename, [this, filename, update, data, callback](SavedGameRequestStatus status, const SavedGameMetadata&) {
        if (status != SavedGameRequestStatus::Success) return callback(status, SavedGameMetadata{});
        const Copy& stored = opened_[filename];
        const std::optional<int64_t> ours = LastSaved(data);
        const std::optional<int64_t> theirs = LastSaved(stored.data);
        // A save without a time of its own never replaces the server's, and equal times keep the
        // server's copy. With ours at 200 and theirs at 150, ours is sent again on top of the
        // stored version.
        if (ours && (!theirs || *ours > *theirs)) {
            engine::Log::Info("HttpSavedGamesClient: another device saved " + filename +
                              " meanwhile; this copy is later and replaces it");
            return Put(filename, update, data, stored.version, false, callback);
        }
        engine::Log::Info("HttpSavedGamesClient: another device saved " + filename +
                          " later; its copy is kept and this save is dropped");
        // Reported as a failure because this data was not stored. opened_ now holds the server's
        // copy, so a ReadData returns the one that was kept.
        callback(SavedGameRequestStatus::InternalError, SavedGameMetadata{});
    });
}

// The local entry goes at once, so a ReadData or Commit with the same metadata is refused until
// the record is opened again. The server's answer is not reported to anyone.
void HttpSavedGamesClient::Delete(const SavedGameMetadata& metadata) {
    if (!metadata.isOpen || !IsResourceName(metadata.filename)) return;
    opened_.erase(metadata.filename);
    requests_.Send("DELETE", "/v1/saves/" + metadata.filename, "", token_(), nullptr);
}

}  // namespace platform
