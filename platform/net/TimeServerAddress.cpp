/*
 * Splits a "host" or "host:port" text at its last colon, checks the port and then the host, and
 * stops at the first fault with its reason in `error`.
 */
#include "platform/net/TimeServerAddress.h"

#include <charconv>

namespace platform {

std::optional<TimeServerAddress> TimeServerAddress::Parse(std::string_view text, std::string& error) {
    TimeServerAddress address;
    std::string_view host = text;
    const size_t colon = text.rfind(':');
    if (colon != std::string_view::npos) {
        host = text.substr(0, colon);
        const std::string_view port = text.substr(colon + 1);
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        // The end check refuses trailing text such as "123x"; an empty port, as in "host:",
        // already fails in from_chars.
        if (ec != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) {
            error =
                "the time server's port must be a number from 1 to 65535, not '" + std::string(port) + "'";
            return std::nullopt;
        }
        address.port = static_cast<uint16_t>(value);
    }
    if (host.empty()) {
        error = "the time server needs a host name";
        return std::nullopt;
    }
    for (const char c : host) {
        // The cast keeps bytes above 0x7F from counting as negative, and so as below a space,
        // where char is signed. A colon can still be here: "a:b:123" leaves the host "a:b".
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F || c == ':') {
            error = "the time server's host name '" + std::string(host) + "' is not a host name";
            return std::nullopt;
        }
    }
    address.host = std::string(host);
    return address;
}

}  // namespace platform
