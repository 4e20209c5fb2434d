#pragma once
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
};

}  // namespace engine
