#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/gamesservices/ISavedGamesClient.h"

namespace platform {

// The default saved-games client: each record is one file in CloudFolder::Path() named after the record,
// holding a line of metadata (compact JSON) and then the data bytes, written atomically. The work is done
// in the call; the result is posted to the ReportQueue for a later frame. A single folder holds a single
// copy of each record, so there are never copies to settle.
class FolderSavedGamesClient final : public ISavedGamesClient {
public:
    // The games service's limit for the data of one saved game.
    static constexpr size_t kMaxDataBytes = 3 * 1024 * 1024;

    FolderSavedGamesClient() = default;
    // An account's own records, in that subfolder of the cloud folder. The name must already be safe as one
    // path element (see LocalProfile::FolderName).
    explicit FolderSavedGamesClient(std::string account) : account_(std::move(account)) {}

    void Open(const std::string& filename, OpenCallback callback) override;
    void ReadData(const SavedGameMetadata& metadata, ReadCallback callback) override;
    void Commit(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update, std::string data,
                CommitCallback callback) override;
    void Delete(const SavedGameMetadata& metadata) override;

    // Names as the games service takes them: 1 to 100 characters of letters, digits and "-._~", and not "."
    // or "..", so a name can never leave the folder.
    static bool IsValidName(const std::string& filename);

private:
    // Read at each call, as CloudFolder::Path() is.
    std::filesystem::path Folder() const;
    std::string account_;
};

}  // namespace platform
