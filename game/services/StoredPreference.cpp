/*
 * Finds the type of a stored preference by reading it twice with different defaults, then turns it
 * into text. Text tries text, int and float in turn and gives an empty string when none fits.
 */
#include "game/services/StoredPreference.h"

#include <cstdio>

#include "engine/storage/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace StoredPreference {

// A value of the asked type reads the same whatever the default; any other reads back each default.
bool IsInt(std::string_view key) {
    // A stored 5 reads as 5 both times and matches; a stored text reads as 0, then 1, and does
    // not.
    return PlayerPrefs::HasKey(key) && PlayerPrefs::GetInt(key, 0) == PlayerPrefs::GetInt(key, 1);
}

bool IsText(std::string_view key) {
    return PlayerPrefs::HasKey(key) && PlayerPrefs::GetString(key, "a") == PlayerPrefs::GetString(key, "b");
}

namespace {
bool IsFloat(std::string_view key) {
    return PlayerPrefs::HasKey(key) && PlayerPrefs::GetFloat(key, 0) == PlayerPrefs::GetFloat(key, 1);
}
}  // namespace

std::string Text(std::string_view key) {
    if (IsText(key)) return PlayerPrefs::GetString(key);
    if (IsInt(key)) return std::to_string(PlayerPrefs::GetInt(key));
    if (IsFloat(key)) {
        char text[32];
        // Nine significant digits tell any two floats apart, so the text still identifies the
        // exact value.
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(PlayerPrefs::GetFloat(key)));
        return text;
    }
    return {};
}

std::string ForLog(std::string_view found) {
    constexpr size_t kMaxBytes = 60;
    std::string shown;
    // Without the cast, bytes from 0x80 up would count as negative where char is signed and show
    // as '?'.
    for (char c : found.substr(0, kMaxBytes)) shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    if (found.size() > kMaxBytes) shown += "...";
    return shown;
}

void KeepAside(std::string_view key, std::string_view found) {
    PlayerPrefs::SetString(std::string(key) + ".unreadable", found);
}

}  // namespace StoredPreference
