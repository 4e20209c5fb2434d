#include "platform/analytics/AnalyticsFile.h"

#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Json.h"

namespace platform {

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
    for (const auto& parameter : event.parameters)
        std::visit([&parameters, &parameter](const auto& v) { parameters[parameter.first] = v; }, parameter.second);
    // Text that is not UTF-8 is written with replacement characters rather than refused.
    const std::string text = line.dump(-1, ' ', false, engine::Json::error_handler_t::replace) + "\n";

    const std::filesystem::path path = Path();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size + text.size() > maxBytes_) {
        std::filesystem::rename(path, RotatedPath(), ec);
        if (ec) engine::Log::Warning("AnalyticsFile: cannot rotate " + path.string() + ": " + ec.message());
    }
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
    if (!out) engine::Log::Warning("AnalyticsFile: cannot append to " + path.string());
}

}  // namespace platform
