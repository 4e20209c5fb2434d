#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/quests/QuestList.h"

namespace Velmora::Quests {

// Shows its marker exactly while some quest of the list has a reward waiting (completed, not claimed).
class QuestClaimBadge : public engine::Behaviour {
public:
    std::shared_ptr<QuestList> quests;
    engine::Ref<engine::GameObject> marker;

    static bool AnyClaimable(const QuestList& list);

protected:
    void Update() override;
};

}  // namespace Velmora::Quests
