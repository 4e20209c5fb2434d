#include "engine/storage/StoredPreference.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace engine {
namespace {
// The store answers a read of the wrong type with the default, so two different defaults both coming back
// means the key holds something else.
std::nullopt_t WrongType(std::string_view key, std::string_view reader, std::string_view type) {
    Log::Warning(std::string(reader) + ": the preference \"" + std::string(key) + "\" is not stored as " +
                 std::string(type) + "; it is left as it is and not used");
    return std::nullopt;
}
}  // namespace

std::optional<int> StoredInt(std::string_view key, std::string_view reader) {
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    const int a = PlayerPrefs::GetInt(key, 0);
    if (a != 0 || PlayerPrefs::GetInt(key, 1) == 0) return a;
    return WrongType(key, reader, "an int");
}

std::optional<float> StoredFloat(std::string_view key, std::string_view reader) {
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    const float a = PlayerPrefs::GetFloat(key, 0.f);
    const float b = PlayerPrefs::GetFloat(key, 1.f);
    // Equal reads (a stored NaN among them) are the stored value; only the defaults differ.
    if (a == b || (std::isnan(a) && std::isnan(b))) return a;
    return WrongType(key, reader, "a float");
}

std::optional<std::string> StoredString(std::string_view key, std::string_view reader) {
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    std::string a = PlayerPrefs::GetString(key, "a");
    if (a != "a" || PlayerPrefs::GetString(key, "b") == "a") return a;
    return WrongType(key, reader, "a string");
}

}  // namespace engine
