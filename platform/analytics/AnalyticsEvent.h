#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// One analytics event: its name and its parameters in order, each with a text or whole-number value.
struct AnalyticsEvent {
    using Value = std::variant<std::string, int64_t>;
    std::string name;
    std::vector<std::pair<std::string, Value>> parameters;
};

// Where analytics events go. Sending is fire and forget: nothing is reported back.
class IAnalyticsClient {
public:
    virtual ~IAnalyticsClient() = default;
    virtual void LogEvent(const AnalyticsEvent& event) = 0;
};

}  // namespace platform
