#include "engine/core/Task.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.record) p.record->current = p.continuation;
        return p.continuation;
    }
    if (p.record) p.record->finished = true;
    return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
    // Game code does not throw; an exception escaping a task is a bug worth stopping for.
    std::fputs("A timed task threw an exception\n", stderr);
    std::terminate();
}

std::coroutine_handle<> Task::await_suspend(Handle caller) noexcept {
    TaskRecord* record = caller.promise().record;
    promise_type& p = handle_.promise();
    p.record = record;
    p.continuation = caller;
    if (record) record->current = handle_;
    return handle_;
}

bool TaskRecord::BelongsTo(const Behaviour* b) const {
    if (owner == b) return true;
    if (!root) return false;
    for (Task::Handle h = current; h; h = h.promise().continuation)
        if (std::find(h.promise().users.begin(), h.promise().users.end(), b) != h.promise().users.end())
            return true;
    return false;
}

namespace detail {
void BeginWait(TaskRecord* record, WaitKind kind, double seconds) {
    if (!record) return;
    record->wait = kind;
    record->frame = Time::frameCount();
    record->predicate = nullptr;
    // One clock for every phase: the frame's game time, also inside a physics step (whose own clock lags
    // it by up to a step), since the wait is checked against it after Update.
    if (kind == WaitKind::GameSeconds) record->until = Time::frameTimeAsDouble() + seconds;
    if (kind == WaitKind::RealSeconds) record->until = Time::unscaledTimeAsDouble() + seconds;
}
}  // namespace detail

}  // namespace engine
