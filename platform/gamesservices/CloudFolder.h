#pragma once
#include <filesystem>

namespace platform {

// Where the folder stand-in of the games service keeps the player's cloud saved games. Two data folders that
// share one cloud folder behave like two devices signed in to one account.
class CloudFolder {
public:
    // The override when one is set (--cloud-dir), otherwise DefaultPath(). Read at each call.
    static std::filesystem::path Path();
    // "crumbtower-cloud" beside the data folder.
    static std::filesystem::path DefaultPath();
    // A relative path is made absolute now; an empty path removes the override.
    static void SetOverride(const std::filesystem::path& path);
    static std::filesystem::path Override();
};

}  // namespace platform
