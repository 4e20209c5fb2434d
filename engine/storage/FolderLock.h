#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// An exclusive hold on a folder, so only one process at a time writes into it: an flock on the file ".lock"
// inside it, which holds the holder's process id. The system drops the hold when the process ends in any
// way, so a crash never leaves the folder locked.
class FolderLock {
public:
    // Creates the folder when it is missing. Nullopt, with the reason in `error` (naming the holder's process
    // when it is known), when another process holds it or the lock file cannot be used.
    static std::optional<FolderLock> Acquire(const std::filesystem::path& folder, std::string& error);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
