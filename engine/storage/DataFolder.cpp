#include "engine/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::filesystem::path g_override;
// The folder Path() last tried to create: repeated calls cost no system call and a failure is logged once.
std::filesystem::path g_tried;

std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    // Services started without a login environment may lack HOME; the account database still knows.
    if (const passwd* account = getpwuid(getuid()); account && account->pw_dir && *account->pw_dir)
        return account->pw_dir;
    return std::filesystem::temp_directory_path();
}
}  // namespace

std::filesystem::path DataFolder::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "crumbtower";
    return HomeFolder() / ".local" / "share" / "crumbtower";
}

std::filesystem::path DataFolder::Path() {
    std::filesystem::path folder = g_override.empty() ? DefaultPath() : g_override;
    if (folder != g_tried) {
        g_tried = folder;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec)
            Log::Error("DataFolder: cannot create " + folder.string() + ": " + ec.message());
        else
            Log::Info("DataFolder: using " + folder.string());
    }
    return folder;
}

std::filesystem::path AbsoluteFolderOverride(const std::filesystem::path& path) {
    if (path.empty()) return {};
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute;
}

void DataFolder::SetOverride(const std::filesystem::path& path) { g_override = AbsoluteFolderOverride(path); }

std::filesystem::path DataFolder::Override() {
    return g_override;
}

}  // namespace engine
