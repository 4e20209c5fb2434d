#pragma once
#include <cstddef>
#include <functional>

namespace platform {

// Results of the SDK stand-ins reach the game the way the real SDKs deliver theirs: on the main thread, in a
// later frame than the call that asked, never inside it. Reports wait here; a kept scene object, made when
// the first report is posted, hands them over at its per-frame update in the order they were posted.
// Reports still waiting when that object goes away with its engine are dropped (logged): nothing is left to
// receive them.
class ReportQueue {
public:
    // Needs a running engine; without one the report is dropped with an error.
    static void Post(std::function<void()> report);
    static size_t Pending();
};

}  // namespace platform
