#pragma once
#include <memory>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "game/quests/QuestList.h"

namespace Velmora::Quests {

// While enabled, every quest of the current list listens to play, and the list is saved on each claim and
// at the end of each game. The game-end write waits for the end of that frame, so that it holds what the
// game-count and score quests counted for the game just finished (they hear the game end after the
// tracker's own game-end list).
class QuestManager : public engine::Behaviour {
public:
    std::shared_ptr<QuestList> currentQuests;

    void Save();
    void AddQuest(const std::shared_ptr<Quest>& quest);
    void RemoveQuest(const std::shared_ptr<Quest>& quest);
    void ClaimQuests();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::unordered_map<const Quest*, engine::ListenerId> claimListeners;
    engine::ListenerId addListener = 0, removeListener = 0, gameEndListener = 0;
    bool saveAfterGameEnd = false;
};

}  // namespace Velmora::Quests
