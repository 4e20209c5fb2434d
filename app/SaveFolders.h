#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/storage/FolderLock.h"

// The folders a run keeps its saves in, held for the length of the run:
// - the data folder of --data-dir; else, when no person plays (the bot, a replay or a script), a fresh
//   temporary folder removed at the end, so those runs never touch the player's saves; else the player's;
// - the cloud stand-in of --cloud-dir, else the one beside the data folder (inside the temporary one);
// - the data folder locked against a second game process, and the temp files of writes cut short by a
//   kill swept once the lock is held;
// - when no person plays, file writes that stay whole through a crash but skip the disk flushes.
class SaveFolders {
public:
    // Nullopt, with the reason in `error`, when the data folder cannot be made or is in use.
    static std::unique_ptr<SaveFolders> Claim(const CommandLine& command, std::string& error);
    // Releases the lock, removes a temporary folder and drops the folder overrides.
    ~SaveFolders();
    SaveFolders(const SaveFolders&) = delete;
    SaveFolders& operator=(const SaveFolders&) = delete;

    // Empty unless the run plays in a temporary folder.
    const std::filesystem::path& temporary() const { return temporary_; }

private:
    SaveFolders() = default;
    std::filesystem::path temporary_;
    std::optional<engine::FolderLock> lock_;
};
