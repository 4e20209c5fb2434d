#pragma once
#include <string>

#include "engine/storage/DateTime.h"
#include "engine/storage/TimeSpan.h"

namespace platform {

// What the client knows about one saved game. A successful open hands one out with isOpen set; reads,
// commits and deletes take it back.
struct SavedGameMetadata {
    std::string filename;
    std::string description;
    engine::TimeSpan totalTimePlayed;
    engine::DateTime lastModifiedTimestamp;
    bool isOpen = false;
};

// The metadata a commit replaces, next to the new data.
struct SavedGameMetadataUpdate {
    std::string description;
    engine::TimeSpan totalTimePlayed;
};

}  // namespace platform
