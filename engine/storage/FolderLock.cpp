#include "engine/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The process id a holder wrote, or empty when the file holds none.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string_view id(text, static_cast<size_t>(n));
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.remove_suffix(1);
    for (const char c : id)
        if (c < '0' || c > '9') return {};
    return std::string(id);
}

}  // namespace

std::optional<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    const std::filesystem::path file = folder / ".lock";
    // No following links and no waiting on a FIFO: the lock file must be a plain file of its own.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "cannot use the lock file " + file.string() + ": " +
                (fd < 0 ? std::strerror(errno) : "it is not a regular file");
        if (fd >= 0) close(fd);
        return std::nullopt;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        if (reason == EWOULDBLOCK) {
            const std::string holder = HolderOf(fd);
            error = "the folder " + folder.string() + " is in use by another game process" +
                    (holder.empty() ? "" : " (process " + holder + ")");
        } else {
            error = "cannot lock " + file.string() + ": " + std::strerror(reason);
        }
        close(fd);
        return std::nullopt;
    }
    // Only for the message of the next process that finds the folder taken; the hold works without it.
    const std::string id = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, id.data(), id.size(), 0) != static_cast<ssize_t>(id.size()))
        Log::Warning("FolderLock: cannot note this process in " + file.string() + ": " +
                     std::strerror(errno));
    return FolderLock(fd);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FolderLock::~FolderLock() {
    // Closing drops the hold; the file stays, since removing it would race with the next holder.
    if (fd_ >= 0) close(fd_);
}

}  // namespace engine
