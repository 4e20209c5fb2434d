#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "engine/storage/DateTime.h"

namespace platform {

// Asks a time server for the current time. Ask may be called from any thread and from several at once.
class ITimeServerClient {
public:
    struct Answer {
        std::optional<engine::DateTime> utc;  // UTC; empty when the server gave no usable answer
        std::string failure;                  // why, when empty
    };

    virtual ~ITimeServerClient() = default;
    // Returns within `budget`, whatever the network or the name lookup does.
    virtual Answer Ask(std::chrono::milliseconds budget) const = 0;
    // "host:port", for reports.
    virtual std::string ServerName() const = 0;
};

}  // namespace platform
