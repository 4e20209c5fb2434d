#pragma once
#include <memory>

#include "game/quests/Quest.h"

namespace Velmora::Quests {

// A display of one quest, handed its quest by the quest list display.
class IQuestDataDisplay {
public:
    virtual ~IQuestDataDisplay() = default;
    virtual void SetQuest(std::shared_ptr<Quest> quest) = 0;
    virtual void UpdateDisplay() = 0;
};

}  // namespace Velmora::Quests
