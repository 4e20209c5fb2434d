#include "engine/storage/Json.h"

namespace engine {

std::optional<Json> ParseJson(std::string_view text) {
    bool tooDeep = false;
    // The parser itself keeps its nesting on the heap; the callback drops a container that opens too deep,
    // so no value of that depth is ever built.
    const Json::parser_callback_t depthCheck = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
    };
    // allow_exceptions = false: a syntax error yields a discarded value instead of throwing.
    Json parsed = Json::parse(text.begin(), text.end(), depthCheck, false);
    if (tooDeep || parsed.is_discarded()) return std::nullopt;
    return parsed;
}

}  // namespace engine
