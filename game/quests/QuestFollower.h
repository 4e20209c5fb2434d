#pragma once
#include <functional>
#include <memory>

#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "game/quests/Quest.h"

namespace Velmora::Quests {

// Follows one quest's change event at a time on behalf of a display: following the same quest again
// changes nothing, and following another (or none, an empty quest) leaves the one before.
class QuestFollower {
public:
    ~QuestFollower() { Stop(); }

    void Follow(const std::shared_ptr<Quest>& quest, std::function<void()> onChange,
                const engine::Object* owner) {
        if (quest == followed_ && id_) return;
        Stop();
        followed_ = quest;
        if (quest) id_ = quest->OnChangeEvent.Add(std::move(onChange), owner);
    }
    void Stop() {
        if (followed_ && id_) followed_->OnChangeEvent.Remove(id_);
        id_ = 0;
    }

private:
    std::shared_ptr<Quest> followed_;
    engine::ListenerId id_ = 0;
};

}  // namespace Velmora::Quests
