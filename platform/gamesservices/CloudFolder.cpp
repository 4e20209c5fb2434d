#include "platform/gamesservices/CloudFolder.h"

#include <system_error>

#include "engine/storage/DataFolder.h"

namespace platform {
namespace {
std::filesystem::path g_override;
}  // namespace

std::filesystem::path CloudFolder::Path() {
    return g_override.empty() ? DefaultPath() : g_override;
}

std::filesystem::path CloudFolder::DefaultPath() {
    std::filesystem::path data = engine::DataFolder::Path().lexically_normal();
    // "/x/data/" names the same folder as "/x/data"; its parent is "/x" either way.
    if (!data.has_filename()) data = data.parent_path();
    return data.parent_path() / "crumbtower-cloud";
}

void CloudFolder::SetOverride(const std::filesystem::path& path) {
    g_override = engine::AbsoluteFolderOverride(path);
}

std::filesystem::path CloudFolder::Override() {
    return g_override;
}

}  // namespace platform
