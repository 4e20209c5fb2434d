#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// "host" or "host:port" of a time server; the port defaults to 123.
struct TimeServerAddress {
    static constexpr uint16_t kDefaultPort = 123;

    std::string host;
    uint16_t port = kDefaultPort;

    // nullopt, with `error` filled, for an empty host, a host with spaces or control characters, or a port
    // that is not a number from 1 to 65535.
    static std::optional<TimeServerAddress> Parse(std::string_view text, std::string& error);
    std::string ToString() const { return host + ":" + std::to_string(port); }
};

}  // namespace platform
