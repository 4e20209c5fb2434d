#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/gamesservices/HttpRequestThread.h"
#include "platform/gamesservices/ISavedGamesClient.h"

namespace platform {

// Saved games kept by a games server (crumbtower-server's /v1/saves). An open fetches the saved game and
// remembers the version it found; a commit names that version, so a write from another device in between is
// noticed (409). Then the copy saved last wins, by the "lastSaved" moment both copies carry: ours is written
// over the newer version, or the server's stays and the commit reports failure.
class HttpSavedGamesClient final : public ISavedGamesClient {
public:
    // `token` gives the signed-in session's token at the time of each call.
    HttpSavedGamesClient(HttpRequestThread& requests, std::function<std::string()> token)
        : requests_(requests), token_(std::move(token)) {}

    void Open(const std::string& filename, OpenCallback callback) override;
    void ReadData(const SavedGameMetadata& metadata, ReadCallback callback) override;
    void Commit(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update, std::string data,
                CommitCallback callback) override;
    void Delete(const SavedGameMetadata& metadata) override;

private:
    struct Copy {
        int64_t version = 0;
        std::string data;
    };
    void Put(const std::string& filename, const SavedGameMetadataUpdate& update, std::string data, int64_t base,
             bool mayRetry, CommitCallback callback);
    void SettleConflict(const std::string& filename, const SavedGameMetadataUpdate& update, std::string data,
                        CommitCallback callback);

    HttpRequestThread& requests_;
    std::function<std::string()> token_;
    std::map<std::string, Copy> opened_;  // what the last open or commit of each name saw
};

}  // namespace platform
