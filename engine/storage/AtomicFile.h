#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and crash-safe whole-file writes: a crash or power cut at any instant leaves either the
// old or the new content at the path, never a torn mix.
class AtomicFile {
public:
    // Writes to a uniquely named temp file in the target's folder, fsyncs it, renames it over the target and
    // fsyncs the folder. Creates missing parent folders. On failure logs an error naming the path and the
    // system's reason, removes the temp file, leaves any old file untouched and returns false.
    static bool Write(const std::filesystem::path& path, std::string_view bytes);

    // The file's bytes; nullopt when it is missing, unreadable, not a regular file (a FIFO, a device, a
    // folder) or larger than maxBytes (all logged as warnings but a missing file).
    static std::optional<std::string> Read(const std::filesystem::path& path, size_t maxBytes);

    // Removes what writes cut short by a kill or a crash left in `folder`: files of Write's own temp naming
    // only, and only those older than `minAge` (a write still under way in another process is younger).
    // Logs and returns how many went.
    static int SweepTempFiles(const std::filesystem::path& folder, std::chrono::seconds minAge);
};

}  // namespace engine
