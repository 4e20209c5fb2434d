#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/quests/IQuestDataDisplay.h"
#include "game/quests/QuestFollower.h"

namespace engine {
class Button;
class Image;
class Slider;
class TextLabel;
}  // namespace engine

namespace Velmora::Quests {

// Shows one quest: its description, progress, target, reward, icon, a progress bar and the completed and
// claimed markers, refreshed on each change of the quest. Every element is optional. ClaimQuest is for the
// claim button, which (when given) can be pressed only while a reward waits and goes once it is claimed.
class QuestDisplay : public engine::Behaviour, public IQuestDataDisplay {
public:
    engine::Ref<engine::TextLabel> descriptionText;
    engine::Ref<engine::TextLabel> progressText;
    engine::Ref<engine::TextLabel> progressTotalText;
    engine::Ref<engine::TextLabel> concatenatedProgressText;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Slider> progressSlider;
    engine::Ref<engine::TextLabel> rewardCountText;
    engine::Ref<engine::GameObject> completedMarker;
    engine::Ref<engine::GameObject> claimedMarker;
    engine::Ref<engine::Button> claimButton;

    void SetQuest(std::shared_ptr<Quest> quest) override;
    void UpdateDisplay() override;
    void ClaimQuest();
    const std::shared_ptr<Quest>& CurrentQuest() const { return quest; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<Quest> quest;

private:
    QuestFollower follower;
};

}  // namespace Velmora::Quests
