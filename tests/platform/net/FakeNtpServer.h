/*
 * Runs a small UDP time server on a thread of its own, so an NTP client can be tested without a
 * network. Each request goes to the test's craft function, and the bytes it returns are sent back;
 * Reply builds a correct answer that a test can then spoil. The thread starts in the constructor
 * and is joined in the destructor, and the request count is atomic because the test reads it from
 * outside that thread.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "engine/storage/DateTime.h"
#include "platform/net/NtpClient.h"
#include "platform/net/NtpPacket.h"

namespace platform::test {

// A time server on the loopback interface that answers each request with whatever `craft` makes of it
// (an empty reply sends nothing). With replyFromElsewhere the answer leaves from another socket, so it
// comes from an address the client did not ask.
class FakeNtpServer {
public:
    using Craft = std::function<std::vector<uint8_t>(const std::vector<uint8_t>& request)>;

    explicit FakeNtpServer(Craft craft, bool replyFromElsewhere = false)
        : craft_(std::move(craft)), replyFromElsewhere_(replyFromElsewhere) {
        socket_ = Bound();
        other_ = Bound();
        sockaddr_in address{};
        socklen_t length = sizeof address;
        // The sockets are bound to port 0, so the system picks a free port and it has to be asked
        // for here.
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, since Serve uses both sockets from its first round on.
        thread_ = std::thread([this] { Serve(); });
    }
    ~FakeNtpServer() {
        stop_ = true;
        // Join before closing, because the thread may still be using the sockets. It sees the flag
        // after at most one 20 ms wait, once any craft call has returned.
        thread_.join();
        close(socket_);
        close(other_);
    }
    FakeNtpServer(const FakeNtpServer&) = delete;
    FakeNtpServer& operator=(const FakeNtpServer&) = delete;

    uint16_t port() const { return port_; }
    TimeServerAddress address() const { return {"127.0.0.1", port_}; }
    int requests() const { return requests_; }

    // A well-formed reply to `request` carrying `transmit`, with the header fields given.
    static std::vector<uint8_t> Reply(const std::vector<uint8_t>& request, engine::DateTime transmit,
                                      int leap = 0, int mode = 4, int stratum = 2) {
        std::vector<uint8_t> reply(NtpPacket::kSize, 0);
        // The first byte packs three fields: leap in the top two bits, version 3 in the next three
        // and mode in the low three. The defaults give 0 + 24 + 4 = 28; leap 3 adds 192 and makes
        // 220.
        reply[0] = static_cast<uint8_t>(leap << 6 | 3 << 3 | mode);
        reply[1] = static_cast<uint8_t>(stratum);
        // Echoing the request's own timestamp is what ties the reply to that request.
        NtpPacket::WriteTimestamp(reply, 24,
                                  NtpPacket::ReadTimestamp(request, 40));  // originate = their transmit
        NtpPacket::WriteTimestamp(reply, 40, NtpTimestamp::FromDateTime(transmit));
        return reply;
    }

private:
    static int Bound() {
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        return fd;
    }

    void Serve() {
        while (!stop_) {
            pollfd waiting{socket_, POLLIN, 0};
            // The short wait lets the loop look at the stop flag even when no request comes.
            if (poll(&waiting, 1, 20) <= 0) continue;
            std::vector<uint8_t> request(512);
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t n = recvfrom(socket_, request.data(), request.size(), 0,
                                       reinterpret_cast<sockaddr*>(&from), &length);
            if (n <= 0) continue;
            request.resize(static_cast<size_t>(n));
            // Counted before the reply is made, so a request that gets no answer counts too.
            ++requests_;
            const std::vector<uint8_t> reply = craft_(request);
            if (reply.empty()) continue;
            sendto(replyFromElsewhere_ ? other_ : socket_, reply.data(), reply.size(), 0,
                   reinterpret_cast<const sockaddr*>(&from), length);
        }
    }

    Craft craft_;
    bool replyFromElsewhere_;
    int socket_ = -1, other_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace platform::test
