#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads of the preference store that tell "nothing stored" from "stored as another type": both give
// nullopt, and the second also logs a warning naming the key and `reader`, so a damaged entry is seen
// rather than silently taken for a default. The entry itself is left as it is.
std::optional<int> StoredInt(std::string_view key, std::string_view reader);
std::optional<float> StoredFloat(std::string_view key, std::string_view reader);
std::optional<std::string> StoredString(std::string_view key, std::string_view reader);

}  // namespace engine
