#pragma once
#include <functional>

#include "engine/core/Events.h"

namespace Velmora::Quests {

// One listener on a game-wide list, joined at most once and left on Leave or destruction, so a quest that
// dies while it listens leaves no dangling callback behind.
template <class... Args>
class GameEventSubscription {
public:
    GameEventSubscription() = default;
    GameEventSubscription(const GameEventSubscription&) = delete;
    GameEventSubscription& operator=(const GameEventSubscription&) = delete;
    ~GameEventSubscription() { Leave(); }

    void Join(engine::CallbackList<Args...>& list, std::function<void(Args...)> listener) {
        if (id_) return;
        list_ = &list;
        id_ = list.Add(std::move(listener));
    }
    void Leave() {
        if (id_) list_->Remove(id_);
        id_ = 0;
    }
    bool Joined() const { return id_ != 0; }

private:
    engine::CallbackList<Args...>* list_ = nullptr;
    engine::ListenerId id_ = 0;
};

}  // namespace Velmora::Quests
