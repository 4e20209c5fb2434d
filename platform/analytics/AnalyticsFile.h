#pragma once
#include <cstddef>
#include <filesystem>
#include <vector>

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

    // What the two files still hold, oldest first (the rotated file, then the current one).
    struct Contents {
        std::vector<AnalyticsEvent> events;
        bool found = false;        // either file was there
        int unreadableLines = 0;   // lines that are not an event (a write cut short, damage)
        int unreadableFiles = 0;   // files that are not regular files or far larger than the cap
    };
    // Reads both files; a file larger than four times the cap is damage and is not read (logged).
    Contents ReadAll() const;

private:
    size_t maxBytes_;
};

}  // namespace platform
