#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The temp file is deleted on every exit path unless it was renamed into place.
class TempFile {
public:
    explicit TempFile(std::string name) : name_(std::move(name)) {
        fd_ = mkostemp(name_.data(), O_CLOEXEC);
        created_ = fd_ >= 0;
    }
    ~TempFile() {
        if (fd_ >= 0) close(fd_);
        if (created_ && !renamed_) unlink(name_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool Opened() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    const std::string& Name() const { return name_; }
    // Closing is checked: some file systems only report a failed write there.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return close(fd) == 0;
    }
    void MarkRenamed() { renamed_ = true; }

private:
    std::string name_;
    int fd_ = -1;
    bool created_ = false;
    bool renamed_ = false;
};

constexpr std::string_view kTempMark = ".tmp-";

// "." + a file name + ".tmp-" + the six letters or digits mkstemp chose.
bool IsTempName(std::string_view name) {
    constexpr size_t kUnique = 6;
    if (name.size() < 1 + 1 + kTempMark.size() + kUnique || name.front() != '.') return false;
    const std::string_view unique = name.substr(name.size() - kUnique);
    const std::string_view mark = name.substr(name.size() - kUnique - kTempMark.size(), kTempMark.size());
    if (mark != kTempMark) return false;
    for (const char c : unique)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool Fail(const std::filesystem::path& path, std::string_view step, int error) {
    Log::Error("AtomicFile: cannot write " + path.string() + " (" + std::string(step) +
               "): " + std::strerror(error));
    return false;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return Fail(path, "create folder " + folder.string(), ec.value());

    // A dot name keeps leftovers of a crash out of plain listings; mkstemp makes it unique.
    TempFile temp((folder / ("." + path.filename().string() + std::string(kTempMark) + "XXXXXX")).string());
    if (!temp.Opened()) return Fail(path, "create temp file", errno);
    if (!WriteAll(temp.Fd(), bytes)) return Fail(path, "write", errno);
    const bool flush = outlasts_ == Outlasts::PowerCut;
    if (flush && fsync(temp.Fd()) != 0) return Fail(path, "fsync", errno);
    if (!temp.Close()) return Fail(path, "close", errno);
    if (std::rename(temp.Name().c_str(), path.c_str()) != 0) return Fail(path, "rename", errno);
    temp.MarkRenamed();
    if (!flush) return true;

    // Without this the rename itself may not survive a power cut. The new content is already in place,
    // so a failure here is only a warning.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || fsync(dir) != 0)
        Log::Warning("AtomicFile: cannot fsync folder " + folder.string() + ": " + std::strerror(errno));
    if (dir >= 0) close(dir);
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, size_t maxBytes) {
    // Non-blocking, so a FIFO in the file's place cannot hold the open until some writer comes along.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT)
            Log::Warning("AtomicFile: cannot read " + path.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    // A FIFO, device or folder would block or never end; only a plain file is a record.
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Log::Warning("AtomicFile: " + path.string() + " is not a regular file, not read");
        close(fd);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    bool failed = false;
    // Reads one byte past the limit at most, so a file that grows while being read is refused too.
    while (bytes.size() <= maxBytes) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Log::Warning("AtomicFile: cannot read " + path.string() + ": " + std::strerror(errno));
            failed = true;
        }
        if (n <= 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    if (failed) return std::nullopt;
    if (bytes.size() > maxBytes) {
        Log::Warning("AtomicFile: " + path.string() + " is larger than " + std::to_string(maxBytes) +
                     " bytes, not read");
        return std::nullopt;
    }
    return bytes;
}

int AtomicFile::SweepTempFiles(const std::filesystem::path& folder, std::chrono::seconds minAge) {
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    if (ec) return 0;
    // Collected first: removing entries while the listing runs may skip some.
    std::vector<std::filesystem::path> stale;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const std::filesystem::directory_entry& entry : entries) {
        if (!IsTempName(entry.path().filename().string()) || !entry.is_regular_file(ec)) continue;
        const auto written = entry.last_write_time(ec);
        if (!ec && now - written >= minAge) stale.push_back(entry.path());
    }
    int removed = 0;
    for (const std::filesystem::path& file : stale)
        if (std::filesystem::remove(file, ec)) ++removed;
    if (removed > 0)
        Log::Info("AtomicFile: removed " + std::to_string(removed) +
                  " temp files left by interrupted writes in " + folder.string());
    return removed;
}

}  // namespace engine
