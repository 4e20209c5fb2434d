#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"
#include "engine/storage/DateTime.h"
#include "game/quests/QuestList.h"
#include "game/quests/SaveableQuestList.h"
#include "game/quests/SavedQuestsData.h"
#include "game/services/ReceiveDateTime.h"

namespace Velmora::Quests {

// Loads the stored current quests on its first frame, then refreshes them on the first load of each UTC day
// (network time): claimed quests go, and the list is topped up with quests picked at random from the pool.
// The time is asked on a worker thread; the refresh test runs when it answers, in a later frame if need be.
class CurrentQuestSelector : public engine::Behaviour {
public:
    std::shared_ptr<SaveableQuestList> currentQuests;
    std::shared_ptr<QuestList> availableQuests;
    int32_t maxQuests = 3;
    bool allowDuplicateQuests = false;
    bool DEBUG_GenerateQuests = false;

    void LoadCurrentQuests();
    void LoadQuests(const SavedQuestsData& record);
    void TryGenerateNewQuests();
    void GenerateNewQuests();
    void OnSignInAttempt(bool success);

protected:
    void Start() override;

private:
    engine::Task AwaitTime(std::shared_ptr<LiveOps::ReceiveDateTime::PendingTime> pending);
    void RefreshTest(engine::DateTime now);
    // With dropClaimed, claimed quests leave first (a refresh); without, the list is only topped up.
    void PickQuests(engine::DateTime now, bool dropClaimed);
    int TargetCount() const;

    std::shared_ptr<LiveOps::ReceiveDateTime::PendingTime> pendingTime;
};

}  // namespace Velmora::Quests
