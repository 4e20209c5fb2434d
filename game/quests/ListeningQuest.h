#pragma once
#include <memory>

#include "engine/core/Events.h"
#include "game/quests/GameEventSubscription.h"
#include "game/quests/Quest.h"

namespace Velmora::Quests {

// What every quest kind shares: it listens to one game-wide list while enabled and copies itself with its
// own authored fields. Kind supplies `static engine::CallbackList<Args...>& Event()`, `void Handle(Args...)`
// and, when it has authored fields of its own, `void CopyOwnTo(Kind&) const`.
template <class Kind, class... Args>
class ListeningQuest : public Quest {
public:
    std::shared_ptr<Quest> Clone() const override {
        auto copy = std::make_shared<Kind>();
        CopyAuthoredTo(*copy);
        static_cast<const Kind&>(*this).CopyOwnTo(*copy);
        return copy;
    }
    void Enable() override {
        listening.Join(Kind::Event(), [this](Args... args) { static_cast<Kind&>(*this).Handle(args...); });
    }
    void Disable() override { listening.Leave(); }

protected:
    void CopyOwnTo(Kind&) const {}

private:
    GameEventSubscription<Args...> listening;
};

}  // namespace Velmora::Quests
