#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/net/ITimeServerClient.h"
#include "platform/net/TimeServerAddress.h"

namespace platform {

// An IPv4 UDP endpoint, address and port in host byte order.
struct Ipv4Endpoint {
    uint32_t address = 0;
    uint16_t port = 0;
    friend bool operator==(const Ipv4Endpoint&, const Ipv4Endpoint&) = default;
};

// One SNTP exchange with a time server: the name lookup, then one request and its reply, together bounded
// by the budget. The lookup runs on a thread of its own, so a resolver that hangs costs the budget and no
// more (the thread is left to finish by itself). No retry.
class NtpClient : public ITimeServerClient {
public:
    // Host name to the first IPv4 address it yields.
    using Resolver = std::function<std::optional<Ipv4Endpoint>(const std::string& host, uint16_t port)>;

    explicit NtpClient(TimeServerAddress server, Resolver resolver = SystemResolver);

    Answer Ask(std::chrono::milliseconds budget) const override;
    std::string ServerName() const override { return server_.ToString(); }

    static std::optional<Ipv4Endpoint> SystemResolver(const std::string& host, uint16_t port);

private:
    using Deadline = std::chrono::steady_clock::time_point;
    std::optional<Ipv4Endpoint> Resolve(Deadline deadline, std::string& failure) const;
    static Answer Exchange(const Ipv4Endpoint& endpoint, Deadline deadline);

    TimeServerAddress server_;
    Resolver resolver_;
};

}  // namespace platform
