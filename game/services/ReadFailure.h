#pragma once
#include <concepts>
#include <functional>
#include <utility>

namespace Velmora {

// Why a read of the save service handed back no record.
enum class ReadFailure {
    NoRecord,  // nothing is stored under the name yet: the normal first launch
    Damaged,   // something is stored but it is not a record (a local one is set aside before it is replaced)
    Unreachable,  // the cloud failed or did not answer in time: what it holds is unknown, so nothing may
                  // be written over it on the strength of this read
};

// A read's failure callback: takes the reason, or nothing for callers to whom every failure is alike.
class ReadFailedCallback {
public:
    ReadFailedCallback() = default;
    template <class F>
    requires std::invocable<F&, ReadFailure> ReadFailedCallback(F f) : call_(std::move(f)) {}
    template <class F>
    requires(std::invocable<F&> && !std::invocable<F&, ReadFailure>) ReadFailedCallback(F f) {
        // An empty std::function stays an empty callback.
        if constexpr (std::constructible_from<bool, F&>)
            if (!static_cast<bool>(f)) return;
        call_ = [f = std::move(f)](ReadFailure) mutable { f(); };
    }

    explicit operator bool() const { return static_cast<bool>(call_); }
    void operator()(ReadFailure why) const {
        if (call_) call_(why);
    }

private:
    std::function<void(ReadFailure)> call_;
};

}  // namespace Velmora
