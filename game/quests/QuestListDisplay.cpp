/*
 * Fits a row of display objects to the quests that should be visible. CreateDisplays runs on
 * enable and on the list's OnChange: it counts the visible quests, trims or grows the row to that
 * number, then hands the quests out in list order. Objects that remain are reused and simply given
 * a quest again.
 */
#include "game/quests/QuestListDisplay.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/quests/IQuestDataDisplay.h"

namespace Velmora::Quests {

void QuestListDisplay::OnEnable() {
    CreateDisplays();
    if (questList) changeListener = questList->OnChange.Add([this] { QuestList_OnChange(); }, this);
}

void QuestListDisplay::OnDisable() {
    if (questList) questList->OnChange.Remove(changeListener);
    changeListener = 0;
}

void QuestListDisplay::CreateDisplays() {
    if (!questList) return;
    // With claimed quests hidden, a list of 3 with one claimed needs 2 objects. An empty entry
    // still counts.
    int n = questList->Count();
    if (!displayClaimedQuests)
        for (int i = 0; i < questList->Count(); ++i)
            if (const auto q = (*questList)[i]; q && q->Claimed()) --n;

    // Objects already marked for destruction (or gone) do not count.
    std::erase_if(instancedDisplays,
                  [](const engine::Ref<engine::GameObject>& o) { return !o || o->IsDestroyPending(); });
    while (static_cast<int>(instancedDisplays.size()) > n) {
        engine::Destroy(instancedDisplays.back().get());
        instancedDisplays.pop_back();
    }
    while (static_cast<int>(instancedDisplays.size()) < n)
        instancedDisplays.emplace_back(engine::Instantiate(questDisplayPrefab, {}, 0, transform()));

    // Counts objects while i counts list entries, since hidden quests use none. For A, claimed B
    // and C, A goes to object 0 and C to object 1.
    size_t g = 0;
    for (int i = 0; i < questList->Count(); ++i) {
        const std::shared_ptr<Quest> quest = (*questList)[i];
        if (!displayClaimedQuests && quest && quest->Claimed()) continue;
        // Quests beyond the last object are left out instead of indexing past the row's end.
        if (g >= instancedDisplays.size()) break;
        engine::Log::Info("Displaying a quest");
        for (IQuestDataDisplay* display :
             instancedDisplays[g]->GetComponentsInChildren<IQuestDataDisplay>(true))
            display->SetQuest(quest);
        ++g;
    }
}

}  // namespace Velmora::Quests
