#pragma once
#include <functional>
#include <string>

#include "platform/gamesservices/SavedGameMetadata.h"
#include "platform/gamesservices/SavedGameRequestStatus.h"

namespace platform {

// The saved-games half of a games-services client: cloud records by name. Every result arrives on the main
// thread in a later frame than the call that asked for it, never inside that call.
class ISavedGamesClient {
public:
    using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus, const std::string& data)>;
    using CommitCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;

    virtual ~ISavedGamesClient() = default;

    // Opens the saved game of that name from the cache or the network, creating an empty one (no data, no
    // played time) when there is none. Copies that disagree are settled by the client itself, keeping the one
    // with the longest played time.
    virtual void Open(const std::string& filename, OpenCallback callback) = 0;
    // The data of an opened saved game.
    virtual void ReadData(const SavedGameMetadata& metadata, ReadCallback callback) = 0;
    // Replaces the data of an opened saved game and updates its description and played time; reports the new
    // metadata.
    virtual void Commit(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
                        std::string data, CommitCallback callback) = 0;
    // Removes an opened saved game. Nothing is reported.
    virtual void Delete(const SavedGameMetadata& metadata) = 0;
};

}  // namespace platform
