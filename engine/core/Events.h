#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

using ListenerId = uint64_t;

namespace detail {
// What a scoped listener knows of its list; it expires with the list, so a listener may outlive it.
struct ListenerHome {
    void* list;
    bool (*remove)(void* list, ListenerId id);
};
}  // namespace detail

// A listener that removes itself from its list when it is destroyed or reset. Keep it as a member of
// the behaviour it calls back into, and the listener cannot outlive that behaviour:
//   gameStart = Tracker::GameStartDelegate.Listen([this] { Reset(); }, this);
// Move-only; assigning a new one removes the old. Safe if the list went first.
class ScopedListener {
public:
    ScopedListener() = default;
    ScopedListener(std::weak_ptr<detail::ListenerHome> home, ListenerId id) : home_(std::move(home)), id_(id) {}
    ScopedListener(ScopedListener&& o) noexcept : home_(std::move(o.home_)), id_(std::exchange(o.id_, 0)) {}
    ScopedListener& operator=(ScopedListener&& o) noexcept {
        if (this != &o) {
            Reset();
            home_ = std::move(o.home_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    ScopedListener(const ScopedListener&) = delete;
    ScopedListener& operator=(const ScopedListener&) = delete;
    ~ScopedListener() { Reset(); }

    void Reset() {
        if (auto home = home_.lock(); home && id_) home->remove(home->list, id_);
        home_.reset();
        id_ = 0;
    }
    bool IsListening() const { return id_ != 0 && !home_.expired(); }

private:
    std::weak_ptr<detail::ListenerHome> home_;
    ListenerId id_ = 0;
};

// A list of callbacks with exact removal by id. Raising tolerates listeners that add or remove
// listeners (themselves included) during the call: removed slots are marked dead and compacted
// after the outermost raise; listeners added during a raise wait for the next one.
// A listener may name the Object that owns it; if that object dies without removing the listener,
// the list drops it and, in debug builds, says so loudly.
template <class... Args>
class CallbackList {
public:
    CallbackList() = default;
    // A list is where its listeners point: it is neither copied nor moved.
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    // The easy path: a listener removed when the returned handle goes.
    [[nodiscard]] ScopedListener Listen(std::function<void(Args...)> fn, const Object* owner = nullptr) {
        if (!home_) home_ = std::make_shared<detail::ListenerHome>(detail::ListenerHome{this, &RemoveFrom});
        return ScopedListener(home_, Add(std::move(fn), owner));
    }

    ListenerId Add(std::function<void(Args...)> fn, const Object* owner = nullptr) {
        ListenerId id = ++nextId_;
        entries_.push_back({id, std::move(fn), owner ? owner->id() : ObjectId{}, owner != nullptr, true});
        ++liveCount_;
        return id;
    }

    // Removes the listener with this id; false when there was none.
    bool Remove(ListenerId id) {
        return KillWhere([id](const Entry& e) { return e.id == id; }) > 0;
    }

    // Removes every listener owned by this object.
    void RemoveOwnedBy(const Object* owner) {
        const ObjectId ownerId = owner->id();
        KillWhere([ownerId](const Entry& e) { return e.hasOwner && e.owner == ownerId; });
    }

    void Clear() {
        KillWhere([](const Entry&) { return true; });
    }

    bool HasListeners() const { return liveCount_ > 0; }
    size_t Count() const { return liveCount_; }

    void Invoke(Args... args) {
        if (liveCount_ == 0) return;
        ++raiseDepth_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!entries_[i].alive) continue;
            if (entries_[i].hasOwner && !Object::Find(entries_[i].owner)) {
                if (Debug::isDebugBuild())
                    Log::Error("A listener's owner was destroyed without removing the listener; dropping it.");
                Kill(entries_[i]);  // compacted after the outermost raise
                continue;
            }
            // Copy: the callback may add listeners and grow the vector under us.
            auto fn = entries_[i].fn;
            fn(args...);
        }
        if (--raiseDepth_ == 0 && deadCount_ > 0) Compact();
    }

    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        ListenerId id;
        std::function<void(Args...)> fn;
        ObjectId owner;
        bool hasOwner;
        bool alive;
    };

    // Marks first and compacts once after the loop (and only outside a raise), so no entry moves under it.
    template <class Match>
    size_t KillWhere(Match&& match) {
        size_t killed = 0;
        for (auto& e : entries_) {
            if (e.alive && match(e)) {
                Kill(e);
                ++killed;
            }
        }
        if (raiseDepth_ == 0 && deadCount_ > 0) Compact();
        return killed;
    }

    void Kill(Entry& e) {
        e.alive = false;
        --liveCount_;
        ++deadCount_;
    }

    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
        deadCount_ = 0;
    }

    static bool RemoveFrom(void* list, ListenerId id) { return static_cast<CallbackList*>(list)->Remove(id); }

    std::vector<Entry> entries_;
    ListenerId nextId_ = 0;
    size_t liveCount_ = 0;
    size_t deadCount_ = 0;
    int raiseDepth_ = 0;
    std::shared_ptr<detail::ListenerHome> home_;  // made by the first Listen
};

// A designer event: callbacks wired by the scene builder (persistent) plus run-time listeners
// that RemoveAllListeners clears without touching the wired ones. Wired callbacks run first.
template <class... Args>
class DesignerEvent {
public:
    void Wire(std::function<void(Args...)> fn, const Object* owner = nullptr) { wired_.Add(std::move(fn), owner); }
    ListenerId AddListener(std::function<void(Args...)> fn, const Object* owner = nullptr) {
        return runtime_.Add(std::move(fn), owner);
    }
    [[nodiscard]] ScopedListener Listen(std::function<void(Args...)> fn, const Object* owner = nullptr) {
        return runtime_.Listen(std::move(fn), owner);
    }
    bool RemoveListener(ListenerId id) { return runtime_.Remove(id); }
    void RemoveAllListeners() { runtime_.Clear(); }

    size_t WiredCount() const { return wired_.Count(); }
    size_t ListenerCount() const { return runtime_.Count(); }

    void Invoke(Args... args) {
        wired_.Invoke(args...);
        runtime_.Invoke(args...);
    }

private:
    CallbackList<Args...> wired_;
    CallbackList<Args...> runtime_;
};

}  // namespace engine
