/*
 * Writes each log event to stderr as one line of JSON, stamped with UTC time. The public functions
 * differ only in the level they pass to Write(). The request-line switch is merely stored here:
 * Write() does not look at it, so callers have to ask RequestLines() themselves.
 */
#include "server/ServerLog.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace server {
namespace {
std::mutex logMutex;
std::atomic<bool> requestLines{true};

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // Splits off whole seconds for gmtime_r: 1500 ms gives second 1 and the suffix .500.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

void Write(std::string_view level, std::string_view event, engine::Json fields) {
    engine::Json line = {{"time", UtcNow()}, {"level", level}, {"event", event}};
    // A field named time, level or event replaces the standard value.
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
    // Replace keeps a line with bad UTF-8 (a name that failed validation) printable instead of throwing.
    const std::string text = line.dump(-1, ' ', false, engine::Json::error_handler_t::replace) + "\n";
    // The text is complete before the lock is taken, and one write under it keeps lines from
    // different threads apart.
    std::lock_guard lock(logMutex);
    std::fwrite(text.data(), 1, text.size(), stderr);
}
}  // namespace

void ServerLog::Info(std::string_view event, engine::Json fields) { Write("info", event, std::move(fields)); }
void ServerLog::Warning(std::string_view event, engine::Json fields) { Write("warning", event, std::move(fields)); }
void ServerLog::Error(std::string_view event, engine::Json fields) { Write("error", event, std::move(fields)); }
void ServerLog::SetRequestLines(bool on) { requestLines = on; }
bool ServerLog::RequestLines() { return requestLines; }

}  // namespace server
