#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How many copies of one damaged file are kept.
inline constexpr int kMaxSetAsideCopies = 5;

// Moves a damaged file out of the way, to its name + "." + label, so it can still be recovered by hand. A
// copy set aside earlier is never replaced: later ones are numbered (".label.2", ".label.3", ...) and once
// kMaxSetAsideCopies are kept the newest slot is reused, so the earliest copies always survive. Returns the
// name the file now has; nullopt with the system's reason in `error` when it cannot be moved.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string_view label,
                                              std::string& error);

}  // namespace engine
