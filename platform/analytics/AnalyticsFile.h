#pragma once
#include <cstddef>
#include <filesystem>

#include "platform/analytics/AnalyticsEvent.h"

namespace platform {

// The analytics stand-in: every event becomes one JSON line appended to "analytics.jsonl" in the data
// folder, and nothing leaves the machine. A file that would grow past its cap is first renamed to
// "analytics.jsonl.1" (replacing the older one), so the two together never hold much more than twice the
// cap. A line cut short by a crash is left for readers to skip.
class AnalyticsFile final : public IAnalyticsClient {
public:
    static constexpr size_t kDefaultMaxBytes = 1024 * 1024;

    explicit AnalyticsFile(size_t maxBytes = kDefaultMaxBytes) : maxBytes_(maxBytes) {}

    // "analytics.jsonl" in the data folder, read at each call.
    static std::filesystem::path Path();
    static std::filesystem::path RotatedPath();

    void LogEvent(const AnalyticsEvent& event) override;

private:
    size_t maxBytes_;
};

}  // namespace platform
