// The client against a time server on the loopback interface.
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/FakeNtpServer.h"
#include "platform/net/NtpClient.h"

using engine::DateTime;
using engine::DateTimeKind;
using platform::NtpClient;
using platform::test::FakeNtpServer;

namespace {
// 345 ms has no exact binary fraction, so comparing for equality also checks the rounding on the
// way into an NTP timestamp and back.
const DateTime kServerTime{2031, 5, 17, 9, 30, 12, 345, DateTimeKind::Utc};
// Long enough for any loopback exchange, short enough that waiting it out costs little.
constexpr std::chrono::milliseconds kBudget{400};

NtpClient::Resolver Loopback() {
    return [](const std::string&, uint16_t port) { return platform::Ipv4Endpoint{0x7F00'0001u, port}; };
}
}  // namespace

TEST(NtpClient, BelievesAGoodReplyFromTheServerAsked) {
    FakeNtpServer server(
        [](const std::vector<uint8_t>& request) { return FakeNtpServer::Reply(request, kServerTime); });
    const NtpClient client(server.address());
    const auto answer = client.Ask(kBudget);
    ASSERT_TRUE(answer.utc) << answer.failure;
    EXPECT_EQ(*answer.utc, kServerTime);
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(client.ServerName(), "127.0.0.1:" + std::to_string(server.port()));
}

TEST(NtpClient, EveryBadReplyIsRefusedWithItsReason) {
    using Craft = FakeNtpServer::Craft;
    struct Case {
        const char* what;
        Craft craft;
        bool fromElsewhere;
        const char* reason;
    };
    // Each reply is sound except for one flaw, so the reason must name that flaw. The all-zero
    // packet is the exception: its stratum is 0 as well, yet the mode must be reported.
    const std::vector<Case> cases = {
        {"short",
         [](const auto& r) {
             auto b = FakeNtpServer::Reply(r, kServerTime);
             b.resize(40);
             return b;
         },
         false, "40 bytes"},
        {"wrong mode", [](const auto& r) { return FakeNtpServer::Reply(r, kServerTime, 0, 3); }, false,
         "mode 3"},
        {"kiss-o'-death", [](const auto& r) { return FakeNtpServer::Reply(r, kServerTime, 0, 4, 0); }, false,
         "stratum 0"},
        {"unsynchronised", [](const auto& r) { return FakeNtpServer::Reply(r, kServerTime, 3); }, false,
         "not synchronised"},
        {"all zeros", [](const auto&) { return std::vector<uint8_t>(48, 0); }, false, "mode 0"},
        {"an old request's answer",
         [](const auto& r) {
             auto b = FakeNtpServer::Reply(r, kServerTime);
             // The echoed timestamp fills bytes 24 to 31, so this flips its lowest bit: the
             // smallest possible mismatch must be noticed.
             b[31] ^= 1;
             return b;
         },
         false, "another request"},
        {"from another address", [](const auto& r) { return FakeNtpServer::Reply(r, kServerTime); }, true,
         "no reply in time"},
        {"never answers", [](const auto&) { return std::vector<uint8_t>{}; }, false, "no reply in time"},
    };
    for (const Case& c : cases) {
        FakeNtpServer server(c.craft, c.fromElsewhere);
        const auto answer = NtpClient(server.address()).Ask(kBudget);
        EXPECT_FALSE(answer.utc) << c.what;
        EXPECT_NE(answer.failure.find(c.reason), std::string::npos) << c.what << ": " << answer.failure;
        // One request per case shows that the client does not ask again after a bad reply or
        // silence. The two cases without a usable reply each wait out the whole budget.
        EXPECT_EQ(server.requests(), 1) << c.what;
    }
}

TEST(NtpClient, ANameThatDoesNotResolveFailsWithoutSending) {
    // The resolver passed in finds nothing, so the result does not depend on the machine's name
    // lookup.
    const NtpClient client({"time.invalid", 123}, [](const std::string&, uint16_t) {
        return std::optional<platform::Ipv4Endpoint>{};
    });
    const auto answer = client.Ask(kBudget);
    EXPECT_FALSE(answer.utc);
    EXPECT_NE(answer.failure.find("does not resolve"), std::string::npos) << answer.failure;
}

TEST(NtpClient, AHangingLookupCostsTheBudgetAndNoMore) {
    // The resolver blocks until the test lets it go, long after the client has given up.
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    // Shared ownership, because the blocked resolver may still be using the gate after this test
    // function has returned. The port is copied into the lambda for the same reason, as the server
    // may be gone by then.
    auto gate = std::make_shared<Gate>();
    FakeNtpServer server([](const auto& r) { return FakeNtpServer::Reply(r, kServerTime); });
    const NtpClient client(server.address(), [gate, port = server.port()](const std::string&, uint16_t) {
        std::unique_lock lock(gate->mutex);
        gate->opened.wait(lock, [&] { return gate->open; });
        return std::optional(platform::Ipv4Endpoint{0x7F00'0001u, port});
    });
    const auto answer = client.Ask(kBudget);
    EXPECT_FALSE(answer.utc);
    EXPECT_NE(answer.failure.find("did not finish in time"), std::string::npos) << answer.failure;
    // The lookup never gave an address in time, so nothing can have been sent.
    EXPECT_EQ(server.requests(), 0);
    {
        // The flag is changed under the mutex so that the waiting resolver cannot miss it between
        // testing the condition and going to sleep.
        const std::lock_guard lock(gate->mutex);
        gate->open = true;
    }
    gate->opened.notify_all();
}

TEST(NtpClient, AClosedPortIsReportedAtOnce) {
    int port = 0;
    {
        // Made only to learn a port that was free a moment ago; the end of the scope closes it
        // again.
        FakeNtpServer gone([](const auto&) { return std::vector<uint8_t>{}; });
        port = gone.port();
    }
    // The budget of 30 seconds is far more than the test needs. The failure must speak of a
    // refusal, so a client that merely waited until time ran out would not pass.
    const auto answer =
        NtpClient({"127.0.0.1", static_cast<uint16_t>(port)}, Loopback()).Ask(std::chrono::seconds(30));
    EXPECT_FALSE(answer.utc);
    EXPECT_NE(answer.failure.find("refused"), std::string::npos) << answer.failure;
}

TEST(NtpClient, TheSystemResolverReadsADottedAddress) {
    const auto endpoint = NtpClient::SystemResolver("127.0.0.1", 4123);
    ASSERT_TRUE(endpoint);
    // The same byte order as in the endpoints built by hand above, with 127 in the highest byte.
    EXPECT_EQ(endpoint->address, 0x7F00'0001u);
    EXPECT_EQ(endpoint->port, 4123);
}
