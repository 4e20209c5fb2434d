/*
 * Asks a time server for the time with one UDP request and its reply. Ask turns the budget into a
 * single steady-clock deadline that Resolve and then Exchange work against, so time spent on the
 * name lookup is taken from the wait for the reply. Resolve runs the resolver on a detached thread
 * and waits on a shared Lookup. Exchange sends a packet built by NtpPacket and gives the first
 * datagram from the asked address to NtpPacket::ReadReply. When a step fails, the Answer holds no
 * time and a text with the reason.
 */
#include "platform/net/NtpClient.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/net/NtpPacket.h"

namespace platform {
namespace {
// Closes the socket on every path.
class Socket {
public:
    Socket() : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}
    ~Socket() {
        // The descriptor is negative when socket() failed, and then there is nothing to close.
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

sockaddr_in ToSockaddr(const Ipv4Endpoint& endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(endpoint.address);
    address.sin_port = htons(endpoint.port);
    return address;
}

// Reads errno, so it must run right after the failing call. In Exchange the returned text is built
// before the Socket's destructor calls close, which could change errno.
std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// What the lookup thread hands back; shared, so a thread that outlives the wait still has it.
struct Lookup {
    // Guards done and endpoint, which the lookup thread writes and the waiting caller reads.
    std::mutex mutex;
    std::condition_variable answered;
    // Tells a lookup that ended without an address from one still running; endpoint is empty in
    // both cases.
    bool done = false;
    std::optional<Ipv4Endpoint> endpoint;
};
}  // namespace

NtpClient::NtpClient(TimeServerAddress server, Resolver resolver)
    : server_(std::move(server)), resolver_(std::move(resolver)) {}

std::optional<Ipv4Endpoint> NtpClient::SystemResolver(const std::string& host, uint16_t port) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    // No service name is passed, so the result carries no port; the caller's port is put in below.
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
    std::optional<Ipv4Endpoint> first;
    if (found->ai_family == AF_INET && found->ai_addrlen >= sizeof(sockaddr_in)) {
        sockaddr_in address;
        // Copied out rather than read through a cast pointer, which keeps clear of aliasing and
        // alignment rules.
        std::memcpy(&address, found->ai_addr, sizeof address);
        first = Ipv4Endpoint{ntohl(address.sin_addr.s_addr), port};
    }
    ::freeaddrinfo(found);
    return first;
}

std::optional<Ipv4Endpoint> NtpClient::Resolve(Deadline deadline, std::string& failure) const {
    auto lookup = std::make_shared<Lookup>();
    try {
        // The thread captures copies and no `this`, because it may still be running after the
        // NtpClient is gone.
        std::thread([lookup, resolver = resolver_, host = server_.host, port = server_.port] {
            // The resolver runs before the mutex is taken. A timed-out wait_until must lock the
            // mutex again to return, so a slow lookup under the lock would hold the caller past
            // the deadline.
            std::optional<Ipv4Endpoint> endpoint = resolver(host, port);
            const std::lock_guard lock(lookup->mutex);
            lookup->endpoint = endpoint;
            lookup->done = true;
            lookup->answered.notify_all();
        }).detach();
    } catch (const std::system_error& e) {
        failure = std::string("cannot start the name lookup: ") + e.what();
        return std::nullopt;
    }
    std::unique_lock lock(lookup->mutex);
    // The predicate is checked before sleeping, so an answer that came before the wait is not
    // missed, and a spurious wake-up goes back to waiting.
    if (!lookup->answered.wait_until(lock, deadline, [&] { return lookup->done; })) {
        failure = "the name lookup of " + server_.host + " did not finish in time";
        return std::nullopt;
    }
    if (!lookup->endpoint) failure = "the name " + server_.host + " does not resolve to an IPv4 address";
    return lookup->endpoint;
}

ITimeServerClient::Answer NtpClient::Exchange(const Ipv4Endpoint& endpoint, Deadline deadline) {
    const Socket socket;
    if (socket.fd() < 0) return {{}, SystemError("socket")};
    const sockaddr_in server = ToSockaddr(endpoint);
    // Connected, so the system keeps other senders' datagrams away and reports a closed port at once.
    if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0)
        return {{}, SystemError("connect")};
    // Kept for both ends of the exchange: it goes out in the request, and ReadReply compares the
    // echoed value with it.
    const NtpTimestamp sent = NtpTimestamp::FromDateTime(engine::DateTime::UtcNow());
    const NtpPacket::Bytes request = NtpPacket::MakeRequest(sent);
    if (::send(socket.fd(), request.data(), request.size(), 0) != static_cast<ssize_t>(request.size()))
        return {{}, SystemError("send")};

    std::array<uint8_t, 512> reply;
    for (;;) {
        // Worked out anew each turn, so signals and ignored datagrams don't lengthen the wait.
        // Rounding up turns 0.4 ms left into 1; rounding down would give 0 and end the wait early.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return {{}, "no reply in time"};
        pollfd waiting{socket.fd(), POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return {{}, SystemError("poll")};
        if (ready == 0) return {{}, "no reply in time"};
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t n = ::recvfrom(socket.fd(), reply.data(), reply.size(), 0,
                                     reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {{}, SystemError("receive")};
        // Only the address asked may answer.
        if (from.sin_family != AF_INET || from.sin_addr.s_addr != server.sin_addr.s_addr ||
            from.sin_port != server.sin_port)
            continue;
        // The first datagram from the server settles the result: if ReadReply refuses it, the
        // fault is returned and no further one is awaited.
        NtpPacket::Reading reading =
            NtpPacket::ReadReply(std::span(reply.data(), static_cast<size_t>(n)), sent);
        return {reading.utc, reading.fault};
    }
}

ITimeServerClient::Answer NtpClient::Ask(std::chrono::milliseconds budget) const {
    const Deadline deadline = std::chrono::steady_clock::now() + budget;
    std::string failure;
    const std::optional<Ipv4Endpoint> endpoint = Resolve(deadline, failure);
    if (!endpoint) return {{}, failure};
    return Exchange(*endpoint, deadline);
}

}  // namespace platform
