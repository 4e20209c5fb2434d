/*
 * Keeps each saved game as one file: a line of JSON with the metadata, then the raw data. Open
 * loads the record or creates an empty one and reports metadata marked open; ReadData, Commit and
 * Delete act only on metadata so marked. Each goes back to the file by name, since no record is
 * held in memory between calls. Open, ReadData and Commit answer through ReportQueue, while Delete
 * only logs a failure.
 */
#include "platform/gamesservices/FolderSavedGamesClient.h"

#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "platform/gamesservices/CloudFolder.h"
#include "platform/gamesservices/ReportQueue.h"

namespace platform {
namespace {

struct Record {
    SavedGameMetadata metadata;
    std::string data;
};

std::filesystem::path RecordPath(const std::filesystem::path& folder, const std::string& filename) {
    return folder / filename;
}

std::string Encode(const Record& record) {
    engine::Json header;
    header["description"] = record.metadata.description;
    header["totalTimePlayedTicks"] = record.metadata.totalTimePlayed.Ticks;
    header["lastModified"] = record.metadata.lastModifiedTimestamp.ToString();
    // Compact JSON escapes every newline, so the first one ends the header.
    return header.dump() + "\n" + record.data;
}

std::optional<Record> Decode(const std::string& filename, const std::string& bytes) {
    // Only the first newline counts, so the data may hold newlines of its own. A file without one
    // has no complete header and is rejected.
    const size_t end = bytes.find('\n');
    if (end == std::string::npos) return std::nullopt;
    const std::optional<engine::Json> header = engine::ParseJson(std::string_view(bytes).substr(0, end));
    if (!header || !header->is_object()) return std::nullopt;
    const std::optional<engine::DateTime> modified =
        engine::DateTime::Parse(engine::JsonValue(*header, "lastModified", ""));
    const auto it = header->find("totalTimePlayedTicks");
    const std::optional<int64_t> played = it == header->end() ? std::nullopt : engine::JsonAs<int64_t>(*it);
    // The date and the played time are required; a missing description does not reject the record.
    if (!modified || !played) return std::nullopt;
    Record record;
    record.metadata.filename = filename;
    record.metadata.description = engine::JsonValue(*header, "description", "");
    record.metadata.totalTimePlayed = engine::TimeSpan{*played};
    record.metadata.lastModifiedTimestamp = *modified;
    record.data = bytes.substr(end + 1);
    return record;
}

// The stored record; nullopt with a warning when it is there but cannot be read. `missing` tells the two
// cases apart.
std::optional<Record> Load(const std::filesystem::path& folder, const std::string& filename, bool& missing) {
    std::error_code ec;
    missing = !std::filesystem::exists(RecordPath(folder, filename), ec);
    if (missing) return std::nullopt;
    // Commit's limit counts only the data, so the header line gets 4096 bytes on top.
    const std::optional<std::string> bytes =
        engine::AtomicFile::Read(RecordPath(folder, filename), FolderSavedGamesClient::kMaxDataBytes + 4096);
    std::optional<Record> record = bytes ? Decode(filename, *bytes) : std::nullopt;
    if (!record)
        engine::Log::Warning("FolderSavedGamesClient: saved game " + RecordPath(folder, filename).string() +
                             " cannot be read");
    return record;
}

bool Store(const std::filesystem::path& folder, const Record& record) {
    return engine::AtomicFile::Write(RecordPath(folder, record.metadata.filename), Encode(record));
}

// Commit's callback comes through here too, so it must be convertible to OpenCallback. An empty
// callback is skipped when the report runs.
void Report(ISavedGamesClient::OpenCallback callback, SavedGameRequestStatus status,
            SavedGameMetadata metadata) {
    ReportQueue::Post([callback = std::move(callback), status, metadata = std::move(metadata)] {
        if (callback) callback(status, metadata);
    });
}

// The metadata comes back from the caller, so its name is checked again before it is made into a
// path.
bool Usable(const SavedGameMetadata& metadata) {
    return metadata.isOpen && FolderSavedGamesClient::IsValidName(metadata.filename);
}

}  // namespace

std::filesystem::path FolderSavedGamesClient::Folder() const {
    // Worked out at each call, so a changed cloud folder counts from the next operation. With an
    // account set, the files lie in a subfolder of that name, otherwise in the cloud folder
    // itself.
    return account_.empty() ? CloudFolder::Path() : CloudFolder::Path() / account_;
}

bool FolderSavedGamesClient::IsValidName(const std::string& filename) {
    // The two dot names would pass the character test but mean folders, so they are refused by
    // name. The slash is not an allowed character, which keeps a name to one path component. A
    // length of 100 passes and 101 does not.
    if (filename.empty() || filename.size() > 100 || filename == "." || filename == "..") return false;
    for (const char c : filename) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '-' || c == '.' || c == '_' || c == '~';
        if (!allowed) return false;
    }
    return true;
}

void FolderSavedGamesClient::Open(const std::string& filename, OpenCallback callback) {
    if (!IsValidName(filename)) {
        engine::Log::Warning("FolderSavedGamesClient: '" + filename + "' is not a valid saved game name");
        Report(std::move(callback), SavedGameRequestStatus::BadInputError, {});
        return;
    }
    bool missing = false;
    std::optional<Record> record = Load(Folder(), filename, missing);
    // Only a missing record is created. One that is there but cannot be read is reported as an
    // error and left as it is, so a damaged save is not replaced by an empty one.
    if (missing) {
        record = Record{};
        record->metadata.filename = filename;
        record->metadata.lastModifiedTimestamp = engine::DateTime::UtcNow();
        if (!Store(Folder(), *record)) record.reset();
    }
    if (!record) {
        Report(std::move(callback), SavedGameRequestStatus::InternalError, {});
        return;
    }
    // Encode leaves isOpen out of the file, so it has to be set on the metadata after loading or
    // storing.
    record->metadata.isOpen = true;
    Report(std::move(callback), SavedGameRequestStatus::Success, record->metadata);
}

void FolderSavedGamesClient::ReadData(const SavedGameMetadata& metadata, ReadCallback callback) {
    SavedGameRequestStatus status = SavedGameRequestStatus::BadInputError;
    std::string data;
    if (Usable(metadata)) {
        bool missing = false;
        std::optional<Record> record = Load(Folder(), metadata.filename, missing);
        // A record deleted since it was opened reads as the empty record the open would have made.
        status = record || missing ? SavedGameRequestStatus::Success : SavedGameRequestStatus::InternalError;
        if (record) data = std::move(record->data);
    }
    ReportQueue::Post([callback = std::move(callback), status, data = std::move(data)] {
        if (callback) callback(status, data);
    });
}

void FolderSavedGamesClient::Commit(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
                                    std::string data, CommitCallback callback) {
    if (!Usable(metadata) || data.size() > kMaxDataBytes) {
        Report(std::move(callback), SavedGameRequestStatus::BadInputError, {});
        return;
    }
    // The new record is built without reading the stored one. Description and played time are
    // replaced, not merged or added: 10 minutes stored and 3 given leave 3. Of two commits the
    // later one stands, even if both began from the same open.
    Record record;
    record.metadata.filename = metadata.filename;
    record.metadata.description = update.description;
    record.metadata.totalTimePlayed = update.totalTimePlayed;
    record.metadata.lastModifiedTimestamp = engine::DateTime::UtcNow();
    record.data = std::move(data);
    if (!Store(Folder(), record)) {
        Report(std::move(callback), SavedGameRequestStatus::InternalError, {});
        return;
    }
    record.metadata.isOpen = true;
    Report(std::move(callback), SavedGameRequestStatus::Success, record.metadata);
}

void FolderSavedGamesClient::Delete(const SavedGameMetadata& metadata) {
    if (!Usable(metadata)) return;
    std::error_code ec;
    // Removing a file that is already gone sets no error, so a second delete logs nothing.
    std::filesystem::remove(RecordPath(Folder(), metadata.filename), ec);
    if (ec)
        engine::Log::Warning("FolderSavedGamesClient: cannot delete " +
                             RecordPath(Folder(), metadata.filename).string() + ": " + ec.message());
}

}  // namespace platform
