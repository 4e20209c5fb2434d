/*
 * Draws a quest into whichever UI elements are set, reading everything from the quest on each
 * redraw. SetQuest and OnEnable tie UpdateDisplay to the quest's change event through the
 * follower, and OnDisable lets go. ClaimQuest redraws nothing itself: a successful claim raises
 * the change event, which leads back to UpdateDisplay.
 */
#include "game/quests/QuestDisplay.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace Velmora::Quests {

void QuestDisplay::OnEnable() {
    if (quest)
        follower.Follow(
            quest, [this] { UpdateDisplay(); }, this);
    if (progressSlider) {
        // The 0 to 1 range matches the fraction GetProgressPercent returns.
        progressSlider->SetMinValue(0);
        progressSlider->SetMaxValue(1);
    }
    // Catches up on changes missed while the display was not following.
    UpdateDisplay();
}

void QuestDisplay::OnDisable() {
    follower.Stop();
}

void QuestDisplay::SetQuest(std::shared_ptr<Quest> shown) {
    quest = std::move(shown);
    // An empty quest ends the following, but UpdateDisplay then returns early and the old contents
    // stay.
    follower.Follow(
        quest, [this] { UpdateDisplay(); }, this);
    UpdateDisplay();
}

void QuestDisplay::UpdateDisplay() {
    if (!quest) return;
    if (descriptionText) descriptionText->text = quest->GetDescription();
    if (progressText) progressText->text = quest->GetProgress();
    if (progressTotalText) progressTotalText->text = quest->GetProgressTotal();
    if (concatenatedProgressText)
        concatenatedProgressText->text = quest->GetProgress() + "/" + quest->GetProgressTotal();
    if (rewardCountText) rewardCountText->text = std::to_string(quest->rewardQuantity);
    if (icon) icon->picture = quest->GetIcon();
    if (progressSlider) progressSlider->SetValueWithoutNotify(quest->GetProgressPercent());
    if (completedMarker) completedMarker->SetActive(quest->Completed());
    if (claimedMarker) claimedMarker->SetActive(quest->Claimed());
    if (claimButton) {
        claimButton->gameObject()->SetActive(!quest->Claimed());
        claimButton->interactable = quest->Completed() && !quest->Claimed();
    }
}

void QuestDisplay::ClaimQuest() {
    if (quest) quest->Claim();
}

}  // namespace Velmora::Quests
