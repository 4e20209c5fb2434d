#include "engine/storage/SetAside.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path Slot(const std::filesystem::path& file, std::string_view label, int number) {
    std::filesystem::path slot = file;
    slot += "." + std::string(label);
    if (number > 1) slot += "." + std::to_string(number);
    return slot;
}

// 0 when moved, EEXIST when the target is taken, otherwise the system's error.
int MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL) return errno;
    // A file system without the no-replace rename: only this process uses the folder, so looking first
    // is enough.
    std::error_code ec;
    if (std::filesystem::exists(to, ec)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string_view label,
                                              std::string& error) {
    for (int number = 1; number < kMaxSetAsideCopies; ++number) {
        const std::filesystem::path slot = Slot(file, label, number);
        const int result = MoveWithoutReplacing(file, slot);
        if (result == 0) return slot;
        if (result != EEXIST) {
            error = std::strerror(result);
            return std::nullopt;
        }
    }
    const std::filesystem::path last = Slot(file, label, kMaxSetAsideCopies);
    if (std::rename(file.c_str(), last.c_str()) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    return last;
}

}  // namespace engine
