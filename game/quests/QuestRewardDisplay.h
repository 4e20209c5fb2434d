#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/quests/IQuestDataDisplay.h"
#include "game/quests/QuestFollower.h"

namespace engine {
class TextLabel;
}

namespace Velmora::Quests {

// Shows only a quest's reward quantity. It shows nothing until the quest first changes or is handed over.
class QuestRewardDisplay : public engine::Behaviour, public IQuestDataDisplay {
public:
    std::shared_ptr<Quest> quest;
    engine::Ref<engine::TextLabel> rewardCountDisplay;

    void SetQuest(std::shared_ptr<Quest> shown) override;
    void UpdateDisplay() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    QuestFollower follower;
};

}  // namespace Velmora::Quests
