#pragma once
#include <functional>
#include <utility>

#include "engine/core/Events.h"

// Joins a static callback list for as long as it lives, so one test's listener never hears the next test.
template <class... Args>
class ScopedListener {
public:
    ScopedListener(engine::CallbackList<Args...>& list, std::function<void(Args...)> fn)
        : list_(list), id_(list.Add(std::move(fn))) {}
    ~ScopedListener() { list_.Remove(id_); }
    ScopedListener(const ScopedListener&) = delete;
    ScopedListener& operator=(const ScopedListener&) = delete;

private:
    engine::CallbackList<Args...>& list_;
    engine::ListenerId id_;
};
