#pragma once
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/gamesservices/ISavedGamesClient.h"
#include "platform/gamesservices/ReportQueue.h"

namespace platform::test {

// A saved-games client for tests: records live in memory, each request answers with the next status
// scripted for its kind (Success once the script runs out), and answers come through the ReportQueue like
// the real client's, in a later frame.
class ScriptedSavedGamesClient final : public ISavedGamesClient {
public:
    struct StoredGame {
        SavedGameMetadata metadata;
        std::string data;
    };

    std::deque<SavedGameRequestStatus> openStatuses, readStatuses, commitStatuses;
    std::map<std::string, StoredGame> games;
    std::vector<std::string> calls;  // "open name", "read name", "commit name", "delete name"

    void Open(const std::string& filename, OpenCallback callback) override {
        calls.push_back("open " + filename);
        const SavedGameRequestStatus status = Next(openStatuses);
        SavedGameMetadata metadata;
        if (status == SavedGameRequestStatus::Success) {
            StoredGame& game = games[filename];
            game.metadata.filename = filename;
            metadata = game.metadata;
            metadata.isOpen = true;
        }
        ReportQueue::Post([callback, status, metadata] { callback(status, metadata); });
    }

    void ReadData(const SavedGameMetadata& metadata, ReadCallback callback) override {
        calls.push_back("read " + metadata.filename);
        const SavedGameRequestStatus status = Next(readStatuses);
        std::string data;
        if (status == SavedGameRequestStatus::Success) data = games[metadata.filename].data;
        ReportQueue::Post([callback, status, data] { callback(status, data); });
    }

    void Commit(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update, std::string data,
                CommitCallback callback) override {
        calls.push_back("commit " + metadata.filename);
        const SavedGameRequestStatus status = Next(commitStatuses);
        SavedGameMetadata updated;
        if (status == SavedGameRequestStatus::Success) {
            StoredGame& game = games[metadata.filename];
            game.metadata.description = update.description;
            game.metadata.totalTimePlayed = update.totalTimePlayed;
            game.data = std::move(data);
            updated = game.metadata;
            updated.isOpen = true;
        }
        ReportQueue::Post([callback, status, updated] { callback(status, updated); });
    }

    void Delete(const SavedGameMetadata& metadata) override {
        calls.push_back("delete " + metadata.filename);
        games.erase(metadata.filename);
    }

private:
    static SavedGameRequestStatus Next(std::deque<SavedGameRequestStatus>& script) {
        if (script.empty()) return SavedGameRequestStatus::Success;
        const SavedGameRequestStatus status = script.front();
        script.pop_front();
        return status;
    }
};

}  // namespace platform::test
