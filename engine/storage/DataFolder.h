#pragma once
#include <filesystem>

namespace engine {

// The folder where the game keeps everything it must remember between launches.
class DataFolder {
public:
    // The override when one is set, otherwise DefaultPath(). The folder is created when a call first
    // returns it (a failure is logged; writes into it will then fail and log too).
    static std::filesystem::path Path();

    // $XDG_DATA_HOME/crumbtower, or $HOME/.local/share/crumbtower when XDG_DATA_HOME is unset, empty or
    // relative (the XDG rules say to ignore a relative one). Read from the environment at each call.
    static std::filesystem::path DefaultPath();

    // Used by --data-dir and by tests. A relative path is made absolute now, so a later change of the
    // working directory does not move the data; an empty path removes the override.
    static void SetOverride(const std::filesystem::path& path);
    // The current override; empty when there is none.
    static std::filesystem::path Override();
};

// A folder named on the command line, made absolute so a later change of working folder can't move it;
// an empty path stays empty (no override).
std::filesystem::path AbsoluteFolderOverride(const std::filesystem::path& path);

}  // namespace engine
