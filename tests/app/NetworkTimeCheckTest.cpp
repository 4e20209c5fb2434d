// `crumbtower --network-time` against a time server on the loopback interface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameProcess.h"
#include "platform/net/FakeNtpServer.h"

using app_test::Crumbtower;
using engine::DateTime;
using platform::test::FakeNtpServer;

namespace {
// A fixed date with a fraction of a second, so that the output shows both which clock answered and
// that milliseconds are kept.
const DateTime kServerTime{2031, 5, 17, 9, 30, 12, 345, engine::DateTimeKind::Utc};
}

TEST(NetworkTimeCheck, PrintsWhatTheServerSaid) {
    FakeNtpServer server([](const auto& r) { return FakeNtpServer::Reply(r, kServerTime); });
    const auto run = Crumbtower("--network-time --time-server 127.0.0.1:" + std::to_string(server.port()));
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 1u);
    const auto& line = run.lines[0];
    std::vector<std::string> keys;
    for (auto it = line.begin(); it != line.end(); ++it) keys.push_back(it.key());
    // Compares the order of the keys as well as their names; sorted by name, "ms" would come
    // first.
    EXPECT_EQ(keys, (std::vector<std::string>{"utc", "source", "server", "ms"}));
    EXPECT_EQ(line["utc"], "2031-05-17T09:30:12.345Z");
    EXPECT_EQ(line["source"], "network");
    EXPECT_EQ(line["server"], "127.0.0.1:" + std::to_string(server.port()));
    // The value varies from run to run, so only its sign can be checked.
    EXPECT_GE(line["ms"].get<int>(), 0);
    EXPECT_EQ(server.requests(), 1);
}

TEST(NetworkTimeCheck, ASetClockAnswersAndNoServerIsAsked) {
    FakeNtpServer server([](const auto& r) { return FakeNtpServer::Reply(r, kServerTime); });
    const auto run = Crumbtower("--network-time --now 2040-01-02T03:04:05+01:00 --time-server 127.0.0.1:" +
                                std::to_string(server.port()));
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0]["source"], "device");
    // The offset is taken off, so 03:04:05+01:00 becomes 02:04:05 in UTC. The first 19 characters
    // leave out the fraction of a second.
    EXPECT_EQ(run.lines[0]["utc"].get<std::string>().substr(0, 19), "2040-01-02T02:04:05");
    EXPECT_EQ(server.requests(), 0);
}

TEST(NetworkTimeCheck, ABadReplyGivesTheDeviceClock) {
    // 48 bytes is the length of a basic NTP packet, so the reply is refused for what it holds and
    // not for being short.
    FakeNtpServer server([](const auto&) { return std::vector<uint8_t>(48, 0); });
    const DateTime before = DateTime::UtcNow();
    const auto run = Crumbtower("--network-time --time-server 127.0.0.1:" + std::to_string(server.port()));
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0]["source"], "device");
    const auto utc = DateTime::Parse(run.lines[0]["utc"].get<std::string>());
    ASSERT_TRUE(utc);
    // The printed time stops at milliseconds and can lie up to one millisecond before the finer
    // reading taken above.
    EXPECT_GE(*utc, before.AddSeconds(-0.001));
    EXPECT_LE(*utc, DateTime::UtcNow());
}
