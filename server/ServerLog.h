#pragma once
#include <string_view>

#include "engine/storage/Json.h"

namespace server {

// Structured log lines: one JSON object per line on standard error, with "time" (UTC, milliseconds),
// "level" and "event" first. Callers never pass tokens, passwords or request bodies.
class ServerLog {
public:
    static void Info(std::string_view event, engine::Json fields = engine::Json::object());
    static void Warning(std::string_view event, engine::Json fields = engine::Json::object());
    static void Error(std::string_view event, engine::Json fields = engine::Json::object());
    // Request lines are the bulk of the log; a load run can turn them off.
    static void SetRequestLines(bool on);
    static bool RequestLines();
};

}  // namespace server
