#pragma once
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/gamesservices/ISavedGamesClient.h"
#include "platform/gamesservices/ReportQueue.h"

namespace platform::test {

// A saved-games client for tests: records live in memory, each request answers with the next status
// scripted for its kind (Success once the script runs out), and answers come through the ReportQueue like
// the real client's, in a later frame. The answer to a kind listed in `lost` never comes (once per entry):
// it is held back until DeliverLost().
class ScriptedSavedGamesClient final : public ISavedGamesClient {
public:
    struct StoredGame {
        SavedGameMetadata metadata;
        std::string data;
    };

    std::deque<SavedGameRequestStatus> openStatuses, readStatuses, commitStatuses;
    std::map<std::string, StoredGame> games;
    std::vector<std::string> calls;   // "open name", "read name", "commit name", "delete name"
    std::multiset<std::string> lost;  // "open", "read", "commit"

    // Hands over the answers held back, as a network that was only very slow would.
    void DeliverLost() {
        std::vector<std::function<void()>> answers;
        answers.swap(held_);
        for (auto& answer : answers) ReportQueue::Post(std::move(answer));
    }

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
        Answer("open", [callback, status, metadata] { callback(status, metadata); });
    }

    void ReadData(const SavedGameMetadata& metadata, ReadCallback callback) override {
        calls.push_back("read " + metadata.filename);
        const SavedGameRequestStatus status = Next(readStatuses);
        std::string data;
        if (status == SavedGameRequestStatus::Success) data = games[metadata.filename].data;
        Answer("read", [callback, status, data] { callback(status, data); });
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
        Answer("commit", [callback, status, updated] { callback(status, updated); });
    }

    void Delete(const SavedGameMetadata& metadata) override {
        calls.push_back("delete " + metadata.filename);
        games.erase(metadata.filename);
    }

private:
    std::vector<std::function<void()>> held_;

    void Answer(const std::string& kind, std::function<void()> answer) {
        if (const auto it = lost.find(kind); it != lost.end()) {
            lost.erase(it);
            held_.push_back(std::move(answer));
            return;
        }
        ReportQueue::Post(std::move(answer));
    }

    static SavedGameRequestStatus Next(std::deque<SavedGameRequestStatus>& script) {
        if (script.empty()) return SavedGameRequestStatus::Success;
        const SavedGameRequestStatus status = script.front();
        script.pop_front();
        return status;
    }
};

}  // namespace platform::test
