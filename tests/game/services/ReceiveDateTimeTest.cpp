/*
 * Checks where ReceiveDateTime takes its time from: a time server, the device clock or the launch
 * time kept for the run. A fake NTP server on its own address answers with crafted bytes and
 * counts the requests, so the tests can tell a new query from a stored answer. Failed queries fall
 * back to the device clock with a warning, while a set device clock replaces the server
 * altogether. The service keeps its client, clock, launch time and wait in static state, so each
 * test must leave them as it found them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "game/services/ReceiveDateTime.h"
#include "platform/net/FakeNtpServer.h"
#include "platform/net/NtpClient.h"

using engine::DateTime;
using engine::DateTimeKind;
using platform::test::FakeNtpServer;
using Velmora::LiveOps::ReceiveDateTime;

namespace {
// Years away from the device time, so a reading shows at once which clock it came from. The 345
// milliseconds must survive the trip through the reply, because the tests compare for equality.
const DateTime kServerTime{2031, 5, 17, 9, 30, 12, 345, DateTimeKind::Utc};
const DateTime kDeviceTime{2029, 3, 4, 22, 15, 0, DateTimeKind::Utc};

std::vector<uint8_t> GoodReply(const std::vector<uint8_t>& request) {
    return FakeNtpServer::Reply(request, kServerTime);
}

// Leaves the service as the game starts it: no server, the system clock, no launch time.
class ReceiveDateTimeTest : public ::testing::Test {
protected:
    void TearDown() override {
        ReceiveDateTime::SetTimeServerClient(nullptr);
        ReceiveDateTime::SetDeviceClock(std::nullopt);
        // The launch time is otherwise kept for the whole process, and a later test would get this
        // one's answer without asking its own server.
        ReceiveDateTime::ForgetInitialiseTime();
        ReceiveDateTime::SetInitialiseWait(ReceiveDateTime::kQueryBudget);
    }
    static void Ask(const FakeNtpServer& server) {
        ReceiveDateTime::SetTimeServerClient(std::make_shared<platform::NtpClient>(server.address()));
    }
    // The device clock reads kDeviceTime.
    static void SetDevice() { ReceiveDateTime::SetDeviceClock(kDeviceTime); }
};

// The set clock runs on from its moment, so a reading is at or just after it.
void ExpectDeviceTime(DateTime reading) {
    // A lower bound and a wide upper one, as an exact comparison would fail as soon as the clock
    // ticks.
    EXPECT_GE(reading, kDeviceTime);
    EXPECT_LT((reading - kDeviceTime).TotalSeconds(), 60) << reading.ToString();
}
}  // namespace

TEST_F(ReceiveDateTimeTest, AnswersWithTheServersTime) {
    FakeNtpServer server(GoodReply);
    Ask(server);
    const ReceiveDateTime::Reading reading = ReceiveDateTime::Query();
    EXPECT_TRUE(reading.fromNetwork) << reading.failure;
    EXPECT_EQ(reading.utc, kServerTime);
    EXPECT_EQ(ReceiveDateTime::GetNetworkTime(), kServerTime);
    EXPECT_EQ(ReceiveDateTime::GetLocalNetworkTime(), kServerTime.ToLocalTime());
    EXPECT_EQ(server.requests(), 3);  // every call is a new query
}

TEST_F(ReceiveDateTimeTest, ABadOrMissingAnswerFallsBackToTheDeviceClockWithAWarning) {
    struct Case {
        const char* what;
        // Builds the reply from the request, so each case can damage a good reply or ignore the
        // request altogether.
        FakeNtpServer::Craft craft;
    };
    const std::vector<Case> cases = {
        {"short",
         [](const auto& r) {
             auto b = GoodReply(r);
             // An NTP packet has at least 48 bytes, so this reply is one byte short.
             b.resize(47);
             return b;
         }},
        {"server mode 3", [](const auto& r) { return FakeNtpServer::Reply(r, kServerTime, 0, 3); }},
        {"stratum 0", [](const auto& r) { return FakeNtpServer::Reply(r, kServerTime, 0, 4, 0); }},
        {"all zeros", [](const auto&) { return std::vector<uint8_t>(48, 0); }},
        {"no answer", [](const auto&) { return std::vector<uint8_t>{}; }},
    };
    for (const Case& c : cases) {
        FakeNtpServer server(c.craft);
        Ask(server);
        engine::LogCapture log;
        // No device clock is set here, so the fallback is the system clock, and its reading must
        // lie between two readings taken around the query.
        const DateTime before = DateTime::UtcNow();
        const ReceiveDateTime::Reading reading = ReceiveDateTime::Query();
        EXPECT_FALSE(reading.fromNetwork) << c.what;
        EXPECT_GE(reading.utc, before) << c.what;
        EXPECT_LE(reading.utc, DateTime::UtcNow()) << c.what;
        // NTP counts seconds from 1900, so a reply of zeros taken at face value would give that
        // year.
        EXPECT_NE(reading.utc.Year(), 1900) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "(Velmora/ReceiveDateTime): No network time"))
            << c.what;
    }
}

TEST_F(ReceiveDateTimeTest, ASetDeviceClockAnswersAndKeepsTheServerUnasked) {
    // This server would answer correctly, so a count of zero requests shows that the set clock
    // wins in all three ways of asking.
    FakeNtpServer server(GoodReply);
    Ask(server);
    SetDevice();
    engine::LogCapture log;
    ExpectDeviceTime(ReceiveDateTime::GetNetworkTime().ToUniversalTime());
    ExpectDeviceTime(ReceiveDateTime::RequestNetworkTime()->Get().utc);
    ExpectDeviceTime(ReceiveDateTime::InitialiseTime());
    EXPECT_EQ(server.requests(), 0);
    EXPECT_FALSE(log.Contains("No network time"));
}

TEST_F(ReceiveDateTimeTest, WithNoServerTheDeviceClockAnswersQuietly) {
    SetDevice();
    engine::LogCapture log;
    const auto reading = ReceiveDateTime::Query();
    EXPECT_FALSE(reading.fromNetwork);
    ExpectDeviceTime(reading.utc);
    // Having no server is a normal state and not a failed query, so unlike a bad reply it must not
    // log a warning.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ReceiveDateTimeTest, TheLaunchTimeIsOneQueryKeptForTheRun) {
    FakeNtpServer server(GoodReply);
    Ask(server);
    ReceiveDateTime::BeginInitialise();
    EXPECT_EQ(ReceiveDateTime::InitialiseTime(), kServerTime);
    EXPECT_EQ(ReceiveDateTime::LocalInitialiseTime(), kServerTime.ToLocalTime());
    EXPECT_EQ(ReceiveDateTime::LocalInitialiseTime().Kind(), DateTimeKind::Local);
    // A second start must neither ask again nor replace the stored time, hence the single request
    // counted below.
    ReceiveDateTime::BeginInitialise();
    EXPECT_EQ(ReceiveDateTime::InitialiseTime(), kServerTime);
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(ReceiveDateTimeTest, ALaunchAnswerLaterThanTheWaitLeavesTheDeviceClocksDateForTheRun) {
    // Holds the server's answer back until the test opens it, which makes the timeout certain and
    // not a matter of speed. The promise is declared before the server, so it is still there while
    // the server shuts down.
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    FakeNtpServer server([open](const auto& request) {
        open.wait();  // the server answers only once the test has seen the launch time
        return GoodReply(request);
    });
    Ask(server);
    ReceiveDateTime::SetInitialiseWait(std::chrono::milliseconds(20));
    ReceiveDateTime::BeginInitialise();
    engine::LogCapture log;
    // Taken after BeginInitialise, so the check below also shows that the fallback is read when
    // the launch time is asked for, not when the query began.
    const DateTime before = DateTime::UtcNow();
    const DateTime launch = ReceiveDateTime::InitialiseTime();
    EXPECT_NE(launch, kServerTime);
    EXPECT_GE(launch, before);
    EXPECT_LE(launch, DateTime::UtcNow());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No network time within 20 ms of asking at the launch"));
    // Lets the blocked handler finish. The late answer may now arrive, but must not replace the
    // launch time already given out, or dates would jump in the middle of a run.
    gate.set_value();
    EXPECT_EQ(ReceiveDateTime::InitialiseTime(), launch) << "kept for the run, however the answer ends";
}

TEST_F(ReceiveDateTimeTest, AnAnswerAskedForLaterArrivesOnTheCallersThread) {
    FakeNtpServer server(GoodReply);
    Ask(server);
    const auto pending = ReceiveDateTime::RequestNetworkTime();
    const ReceiveDateTime::Reading reading = pending->Get();
    // Get waits for the answer, so the request counts as ready once it has returned.
    EXPECT_TRUE(pending->Ready());
    EXPECT_TRUE(reading.fromNetwork) << reading.failure;
    EXPECT_EQ(reading.utc, kServerTime);
}

TEST_F(ReceiveDateTimeTest, AFailedLaterAnswerIsReportedOnceWhenTaken) {
    FakeNtpServer server([](const auto&) { return std::vector<uint8_t>(48, 0); });
    Ask(server);
    const auto pending = ReceiveDateTime::RequestNetworkTime();
    // The capture starts after the request, so the warning it counts has to come when the answer
    // is taken. The second Get returns the same failure and must not log it again.
    engine::LogCapture log;
    EXPECT_FALSE(pending->Get().fromNetwork);
    EXPECT_FALSE(pending->Get().fromNetwork);
    EXPECT_EQ(log.Count("No network time"), 1);
}
