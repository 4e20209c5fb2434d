#include "engine/storage/Json.h"

namespace engine {

std::optional<Json> ParseJson(std::string_view text) {
    // allow_exceptions = false: a syntax error yields a discarded value instead of throwing.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

}  // namespace engine
