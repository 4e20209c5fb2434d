/*
 * Tells the UTC time from a time server, falling back to the device clock. Ask makes the query
 * without logging. Query runs it on the calling thread and reports at once, while
 * RequestNetworkTime uses a worker and leaves the report to whoever collects the PendingTime.
 * InitialiseTime builds on that second path and keeps one result. A worker touches only its own
 * Source copy and the PendingTime, whose mutex guards the hand-over.
 */
#include "game/services/ReceiveDateTime.h"

#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

namespace Velmora::LiveOps {
namespace {
constexpr std::string_view kPrefix = "(Velmora/ReceiveDateTime): ";
}

bool ReceiveDateTime::PendingTime::Ready() const {
    const std::lock_guard lock(mutex);
    return reading.has_value();
}

ReceiveDateTime::Reading ReceiveDateTime::PendingTime::Get() {
    std::unique_lock lock(mutex);
    // The condition is tested before sleeping and after each wake-up, so an answer that came
    // earlier returns at once and a spurious wake-up does not end the wait.
    answered.wait(lock, [this] { return reading.has_value(); });
    // The flag is shared with GetBy and changed under the lock, so one failure is logged once
    // however often it is collected.
    if (!std::exchange(reported, true)) Report(*reading);
    return *reading;
}

std::optional<ReceiveDateTime::Reading> ReceiveDateTime::PendingTime::GetBy(
    std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex);
    if (!answered.wait_until(lock, deadline, [this] { return reading.has_value(); })) return std::nullopt;
    if (!std::exchange(reported, true)) Report(*reading);
    return *reading;
}

void ReceiveDateTime::PendingTime::Answer(Reading answer) {
    const std::lock_guard lock(mutex);
    reading = std::move(answer);
    answered.notify_all();
}

engine::DateTime ReceiveDateTime::Source::DeviceNow() const {
    if (!setClock) return engine::DateTime::UtcNow();
    // Counts in units of 100 ns, so 1.5 s is 15,000,000 ticks. The steady clock keeps a set clock
    // running evenly even when the system clock is changed.
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(
            std::chrono::steady_clock::now() - setAt);
    return setClock->AddTicks(elapsed.count());
}

ReceiveDateTime::Reading ReceiveDateTime::Ask(const Source& from) {
    const auto start = std::chrono::steady_clock::now();
    Reading reading;
    // Tested first, so a set clock wins even when a server client is present.
    if (from.setClock) {
        reading.failure = "the device clock is set";
    } else if (!from.client) {
        reading.failure = "no time server is set";
    } else {
        reading.serverAsked = true;
        platform::ITimeServerClient::Answer answer = from.client->Ask(kQueryBudget);
        if (answer.utc) {
            reading.utc = *answer.utc;
            reading.fromNetwork = true;
        } else {
            reading.failure = answer.failure + " (" + from.client->ServerName() + ")";
        }
    }
    // Read after the query has ended, so a server that failed after 2 s does not leave a time that
    // is 2 s old.
    if (!reading.fromNetwork) reading.utc = from.DeviceNow();
    reading.milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    return reading;
}

// On the main thread only: the log is not shared with workers. A set clock or no server is the
// configuration asking for the device clock; only a server that failed is news.
void ReceiveDateTime::Report(const Reading& reading) {
    if (!reading.fromNetwork && reading.serverAsked)
        engine::Log::Warning(std::string(kPrefix) + "No network time: " + reading.failure +
                             "; using the device clock");
}

ReceiveDateTime::Reading ReceiveDateTime::Query() {
    Reading reading = Ask(source);
    Report(reading);
    return reading;
}

engine::DateTime ReceiveDateTime::GetNetworkTime() {
    return Query().utc;
}

engine::DateTime ReceiveDateTime::GetLocalNetworkTime() {
    return GetNetworkTime().ToLocalTime();
}

std::shared_ptr<ReceiveDateTime::PendingTime> ReceiveDateTime::RequestNetworkTime() {
    auto pending = std::make_shared<PendingTime>();
    const Source from = source;
    // No server will be asked, so there is nothing to wait for: the answer is ready on return and
    // no thread is started.
    if (from.setClock || !from.client) {
        pending->Answer(Ask(from));
        return pending;
    }
    try {
        // The lambda shares ownership of the PendingTime, so the detached worker can still answer
        // after the caller has dropped its pointer.
        std::thread([pending, from] { pending->Answer(Ask(from)); }).detach();
    } catch (const std::system_error& e) {
        // The device clock answers when no thread can be started; without an answer, Get would
        // wait forever.
        Reading reading;
        reading.utc = from.DeviceNow();
        reading.failure = std::string("cannot start a worker: ") + e.what();
        pending->Answer(reading);
    }
    return pending;
}

void ReceiveDateTime::BeginInitialise() {
    if (initialising || initialiseTime) return;
    initialiseStarted = std::chrono::steady_clock::now();
    initialising = RequestNetworkTime();
}

engine::DateTime ReceiveDateTime::InitialiseTime() {
    if (!initialiseTime) {
        BeginInitialise();
        // The deadline counts from the start of the query, not from this call: with a wait of 500
        // ms and a query begun 400 ms ago, this blocks for at most 100 ms more.
        if (const std::optional<Reading> reading = initialising->GetBy(initialiseStarted + initialiseWait)) {
            initialiseTime = reading->utc;
        } else {
            engine::Log::Warning(std::string(kPrefix) + "No network time within " +
                                 std::to_string(initialiseWait.count()) +
                                 " ms of asking at the launch; using the device clock");
            initialiseTime = source.DeviceNow();
        }
        // An answer that comes after the deadline is dropped with the query, so the time already
        // handed out does not change during the run.
        initialising.reset();
    }
    return *initialiseTime;
}

engine::DateTime ReceiveDateTime::LocalInitialiseTime() {
    return InitialiseTime().ToLocalTime();
}

void ReceiveDateTime::SetInitialiseWait(std::chrono::milliseconds wait) {
    initialiseWait = wait;
}

void ReceiveDateTime::SetTimeServerClient(std::shared_ptr<const platform::ITimeServerClient> client) {
    source.client = std::move(client);
}

void ReceiveDateTime::SetDeviceClock(std::optional<engine::DateTime> utc) {
    source.setClock = utc ? std::optional(utc->ToUniversalTime()) : std::nullopt;
    source.setAt = std::chrono::steady_clock::now();
}

engine::DateTime ReceiveDateTime::DeviceUtcNow() {
    return source.DeviceNow();
}

void ReceiveDateTime::ForgetInitialiseTime() {
    // A query still under way is dropped too, or the next InitialiseTime would take its answer
    // from the old configuration.
    initialising.reset();
    initialiseTime.reset();
}

}  // namespace Velmora::LiveOps
