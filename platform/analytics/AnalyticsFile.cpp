/*
 * Keeps analytics events as lines of JSON in a current and a rotated file and reads them back.
 * LogEvent turns an event into one line, renames the current file away when the line would take it
 * past the cap, then appends. ReadAll goes through the rotated file before the current one, so
 * events come out in the order they were written, and ParseLine restores or rejects each line. No
 * file stays open and nothing is cached between calls.
 */
#include "platform/analytics/AnalyticsFile.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Json.h"

namespace platform {
namespace {
// One line back into the event it was written from; nullopt when it is not one.
std::optional<AnalyticsEvent> ParseLine(std::string_view line) {
    const std::optional<engine::Json> json = engine::ParseJson(line);
    if (!json || !json->is_object()) return std::nullopt;
    const auto name = json->find("event");
    const auto parameters = json->find("parameters");
    if (name == json->end() || !name->is_string() || parameters == json->end() || !parameters->is_object())
        return std::nullopt;
    AnalyticsEvent event{name->get<std::string>(), {}};
    // One value that is neither text nor a whole number rejects the whole line, so no event comes
    // back with such a parameter silently dropped.
    for (const auto& [key, value] : parameters->items()) {
        if (value.is_string())
            event.parameters.emplace_back(key, value.get<std::string>());
        else if (const auto number = engine::JsonAs<int64_t>(value))
            event.parameters.emplace_back(key, *number);
        else
            return std::nullopt;
    }
    return event;
}
}  // namespace

std::filesystem::path AnalyticsFile::Path() {
    return engine::DataFolder::Path() / "analytics.jsonl";
}

std::filesystem::path AnalyticsFile::RotatedPath() {
    return engine::DataFolder::Path() / "analytics.jsonl.1";
}

void AnalyticsFile::LogEvent(const AnalyticsEvent& event) {
    engine::Json line;
    line["event"] = event.name;
    engine::Json& parameters = line["parameters"] = engine::Json::object();
    // Parameters are keyed by name, so if a name occurs twice the last value is the one written.
    for (const auto& parameter : event.parameters)
        std::visit([&parameters, &parameter](const auto& v) { parameters[parameter.first] = v; }, parameter.second);
    // Text that is not UTF-8 is written with replacement characters rather than refused.
    const std::string text = line.dump(-1, ' ', false, engine::Json::error_handler_t::replace) + "\n";

    const std::filesystem::path path = Path();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A missing file sets ec and skips the rotation. With a cap of 1000, a file of 950 bytes and a
    // line of 60 rotate, since 1010 is over; a line of 50 still fits. If the rename fails, the
    // line is appended to the large file all the same.
    if (!ec && size + text.size() > maxBytes_) {
        std::filesystem::rename(path, RotatedPath(), ec);
        if (ec) engine::Log::Warning("AnalyticsFile: cannot rotate " + path.string() + ": " + ec.message());
    }
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
    if (!out) engine::Log::Warning("AnalyticsFile: cannot append to " + path.string());
}

AnalyticsFile::Contents AnalyticsFile::ReadAll() const {
    Contents contents;
    for (const std::filesystem::path& path : {RotatedPath(), Path()}) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        contents.found = true;
        const std::optional<std::string> bytes = engine::AtomicFile::Read(path, 4 * maxBytes_);
        if (!bytes) {
            ++contents.unreadableFiles;
            continue;
        }
        for (size_t at = 0; at < bytes->size();) {
            // A last line without a newline runs to the end of the bytes and is still tried.
            const size_t end = std::min(bytes->find('\n', at), bytes->size());
            const std::string_view line = std::string_view(*bytes).substr(at, end - at);
            at = end + 1;
            if (line.empty()) continue;
            if (std::optional<AnalyticsEvent> event = ParseLine(line))
                contents.events.push_back(std::move(*event));
            else
                ++contents.unreadableLines;
        }
    }
    return contents;
}

}  // namespace platform
