#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and crash-safe whole-file writes: a crash (or, by default, a power cut) at any instant
// leaves either the old or the new content at the path, never a torn mix.
class AtomicFile {
public:
    // What a write is made to outlast. Both keep a file whole: a killed or crashed process leaves the old
    // content or the new. PowerCut (the default) also flushes the file and its rename to the disk before
    // Write returns. Crash leaves that to the system: for runs whose files nobody keeps (the bot's, a
    // replay's, a script's), where the flushes, milliseconds each on a busy disk, are most of the run.
    enum class Outlasts { PowerCut, Crash };
    static void SetOutlasts(Outlasts what) { outlasts_ = what; }
    static Outlasts outlasts() { return outlasts_; }

    // Writes to a uniquely named temp file in the target's folder, fsyncs it, renames it over the target and
    // fsyncs the folder (the fsyncs only for PowerCut). Creates missing parent folders. On failure logs an
    // error naming the path and the system's reason, removes the temp file, leaves any old file untouched
    // and returns false.
    static bool Write(const std::filesystem::path& path, std::string_view bytes);

    // The file's bytes; nullopt when it is missing, unreadable, not a regular file (a FIFO, a device, a
    // folder) or larger than maxBytes (all logged as warnings but a missing file).
    static std::optional<std::string> Read(const std::filesystem::path& path, size_t maxBytes);

    // Removes what writes cut short by a kill or a crash left in `folder`: files of Write's own temp naming
    // only, and only those older than `minAge` (a write still under way in another process is younger).
    // Logs and returns how many went.
    static int SweepTempFiles(const std::filesystem::path& folder, std::chrono::seconds minAge);

private:
    static inline Outlasts outlasts_ = Outlasts::PowerCut;
};

}  // namespace engine
