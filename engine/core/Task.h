#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

using TaskId = uint64_t;
struct TaskRecord;
class Behaviour;

namespace detail {
template <class T>
concept Complete = requires { sizeof(T); };

// The behaviour a coroutine argument names (the object of a member coroutine included), or null.
template <class T>
const Behaviour* AsBehaviour(T& arg) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_pointer_v<U>) {
        using P = std::remove_cv_t<std::remove_pointer_t<U>>;
        if constexpr (std::is_class_v<P> && Complete<P>) {
            if constexpr (std::is_base_of_v<Behaviour, P>) return arg;
        }
    } else if constexpr (std::is_class_v<U> && Complete<U>) {
        if constexpr (std::is_base_of_v<Behaviour, U>) return &arg;
    }
    return nullptr;
}
}  // namespace detail

// A timed task: a C++20 coroutine returning Task. Start it with Behaviour::StartCoroutine.
//   Task Spawner::Respawn() { co_await WaitForSeconds{delay}; Spawn(); }
// A task may co_await another Task, which runs to its end before the caller goes on.
// A coroutine's code belongs to every behaviour among its arguments (the object of a member coroutine
// first): the whole task stops when any of them is deactivated or destroyed, whoever started it, so
// `co_await other->Work()` never runs on a behaviour that is gone.
class Task {
public:
    struct promise_type {
        TaskRecord* record = nullptr;
        std::coroutine_handle<promise_type> continuation;  // the awaiting task, if nested
        std::vector<const Behaviour*> users;               // behaviours whose code this frame runs

        promise_type() = default;
        template <class... Args>
        explicit promise_type(Args&... args) {
            (Use(detail::AsBehaviour(args)), ...);
        }
        void Use(const Behaviour* b) {
            if (b) users.push_back(b);
        }

        Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a task runs it as a nested step of the caller.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, FixedUpdate, EndOfFrame, Until };

// The bookkeeping of one started task, kept by the scheduler.
struct TaskRecord {
    TaskRecord() = default;
    ~TaskRecord() {
        if (root) root.destroy();
    }
    TaskRecord(const TaskRecord&) = delete;
    TaskRecord& operator=(const TaskRecord&) = delete;

    // True when the task was started by this behaviour or runs its code in any of its nested frames.
    bool BelongsTo(const Behaviour* b) const;

    TaskId id = 0;
    Behaviour* owner = nullptr;
    Task::Handle root;     // owned: destroyed with the record
    Task::Handle current;  // the innermost nested task, the one to resume
    WaitKind wait = WaitKind::None;
    double until = 0;
    uint64_t frame = 0;  // frame in which the wait began
    std::function<bool()> predicate;
    bool running = false;
    bool finished = false;
    bool cancelled = false;
};

namespace detail {
void BeginWait(TaskRecord* record, WaitKind kind, double seconds = 0);
}

// Resumes after this many seconds of game time (stretched by the time scale, frozen at scale 0).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::BeginWait(h.promise().record, WaitKind::GameSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes after this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::BeginWait(h.promise().record, WaitKind::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes after the next physics step and its contact callbacks.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::BeginWait(h.promise().record, WaitKind::FixedUpdate);
    }
    void await_resume() const noexcept {}
};

// Resumes at the end of the frame, after every LateUpdate.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::BeginWait(h.promise().record, WaitKind::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after Update.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::BeginWait(h.promise().record, WaitKind::NextFrame);
    }
    void await_resume() const noexcept {}
};

// Resumes after Update in the first later frame where the condition holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::BeginWait(h.promise().record, WaitKind::Until);
        h.promise().record->predicate = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
