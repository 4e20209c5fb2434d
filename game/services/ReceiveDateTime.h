#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/storage/DateTime.h"
#include "platform/net/ITimeServerClient.h"

namespace Velmora::LiveOps {

// Network time: the current UTC time as a time server tells it, or the device clock's when the server gives
// no usable answer. InitialiseTime is the answer of one query made at the first use (or at
// BeginInitialise, which the game calls before its title scene shows) and kept for the whole run.
//
// Every query, name lookup included, ends within kQueryBudget. RequestNetworkTime runs it on a worker
// thread, so the main thread can go on drawing and pick the answer up in a later frame.
class ReceiveDateTime {
public:
    static constexpr std::chrono::milliseconds kQueryBudget{3000};

    struct Reading {
        engine::DateTime utc;
        bool fromNetwork = false;
        std::string failure;       // why the device clock answered
        int64_t milliseconds = 0;  // how long the query took
        bool serverAsked = false;
    };

    // A query on its way, answered by a worker thread. Ready() and Get() belong to the main thread.
    class PendingTime {
    public:
        bool Ready() const;
        // Waits for the answer when it is not ready yet (never beyond the query budget). The first Get of a
        // failed query logs why.
        Reading Get();
        // The same, waiting at most until `deadline`: nothing when the answer has not come by then.
        std::optional<Reading> GetBy(std::chrono::steady_clock::time_point deadline);

    private:
        friend class ReceiveDateTime;
        void Answer(Reading reading);
        mutable std::mutex mutex;
        std::condition_variable answered;
        std::optional<Reading> reading;
        bool reported = false;
    };

    // A fresh query on the calling thread.
    static engine::DateTime GetNetworkTime();
    static engine::DateTime GetLocalNetworkTime();
    static Reading Query();
    // A fresh query on a worker thread.
    static std::shared_ptr<PendingTime> RequestNetworkTime();

    static engine::DateTime InitialiseTime();
    static engine::DateTime LocalInitialiseTime();
    // Starts the query behind InitialiseTime, if it has not started yet.
    static void BeginInitialise();
    // How long after that query started InitialiseTime still waits for its answer before the device clock
    // decides instead (the whole query budget unless set): a window sets a short wait, so a dead network
    // never holds up a scene.
    static void SetInitialiseWait(std::chrono::milliseconds wait);

    // The time server to ask; with none the device clock answers every query.
    static void SetTimeServerClient(std::shared_ptr<const platform::ITimeServerClient> client);
    // Sets the device clock the game believes: it reads `utc` now and runs on from there, and no time
    // server is asked while it is set. nullopt gives back the system clock.
    static void SetDeviceClock(std::optional<engine::DateTime> utc);
    static engine::DateTime DeviceUtcNow();
    // Forgets InitialiseTime, so the next use queries again (for a new configuration).
    static void ForgetInitialiseTime();

private:
    // What a query needs, copied so that a worker never reads the shared configuration.
    struct Source {
        std::shared_ptr<const platform::ITimeServerClient> client;
        std::optional<engine::DateTime> setClock;
        std::chrono::steady_clock::time_point setAt;
        engine::DateTime DeviceNow() const;
    };
    static Reading Ask(const Source& source);
    static void Report(const Reading& reading);

    static inline Source source;
    static inline std::shared_ptr<PendingTime> initialising;
    static inline std::optional<engine::DateTime> initialiseTime;
    static inline std::chrono::milliseconds initialiseWait = kQueryBudget;
    static inline std::chrono::steady_clock::time_point initialiseStarted;
};

}  // namespace Velmora::LiveOps
