/*
 * Writes a quest's reward quantity into a label when the quest changes or SetQuest supplies one.
 * Enabling only resumes the following that disabling stopped.
 */
#include "game/quests/QuestRewardDisplay.h"

#include "engine/ui/TextLabel.h"

namespace Velmora::Quests {

void QuestRewardDisplay::OnEnable() {
    if (quest)
        follower.Follow(
            quest, [this] { UpdateDisplay(); }, this);
}

void QuestRewardDisplay::OnDisable() {
    follower.Stop();
}

void QuestRewardDisplay::SetQuest(std::shared_ptr<Quest> shown) {
    quest = std::move(shown);
    // An empty quest ends the following and leaves the label's last text.
    follower.Follow(
        quest, [this] { UpdateDisplay(); }, this);
    UpdateDisplay();
}

void QuestRewardDisplay::UpdateDisplay() {
    if (rewardCountDisplay && quest) rewardCountDisplay->text = std::to_string(quest->rewardQuantity);
}

}  // namespace Velmora::Quests
