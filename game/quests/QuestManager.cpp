/*
 * Connects the current quests to play and to saving. Enabling runs AddQuest on the quests already
 * listed, then listens for later additions and removals so they take the same path, and disabling
 * undoes both. A claim saves at once, while a game end only sets a flag that LateUpdate or
 * OnDisable turns into a save.
 */
#include "game/quests/QuestManager.h"

#include "game/quests/SaveableQuestList.h"
#include "game/rules/Tracker.h"

namespace Velmora::Quests {

void QuestManager::OnEnable() {
    if (!currentQuests) return;
    for (int i = 0; i < currentQuests->Count(); ++i) AddQuest((*currentQuests)[i]);
    addListener = currentQuests->OnAddQuest.Add([this](std::shared_ptr<Quest> q) { AddQuest(q); }, this);
    removeListener =
        currentQuests->OnRemoveQuest.Add([this](std::shared_ptr<Quest> q) { RemoveQuest(q); }, this);
    gameEndListener = Tracker::GameEndDelegate.Add([this] { saveAfterGameEnd = true; }, this);
}

void QuestManager::OnDisable() {
    if (!currentQuests) return;
    for (int i = 0; i < currentQuests->Count(); ++i) RemoveQuest((*currentQuests)[i]);
    currentQuests->OnAddQuest.Remove(addListener);
    currentQuests->OnRemoveQuest.Remove(removeListener);
    Tracker::GameEndDelegate.Remove(gameEndListener);
    // A game that ended in the frame the manager went away is still written.
    if (std::exchange(saveAfterGameEnd, false)) Save();
}

void QuestManager::LateUpdate() {
    // Reading the flag also clears it, so several game ends before this point give one write.
    if (std::exchange(saveAfterGameEnd, false)) Save();
}

void QuestManager::AddQuest(const std::shared_ptr<Quest>& quest) {
    // A quest already in the map is skipped, so one listed twice gets a single claim listener.
    if (!quest || claimListeners.contains(quest.get())) return;
    quest->Enable();
    claimListeners[quest.get()] = quest->OnClaimEvent.Add([this] { Save(); }, this);
}

void QuestManager::RemoveQuest(const std::shared_ptr<Quest>& quest) {
    if (!quest) return;
    quest->Disable();
    if (const auto it = claimListeners.find(quest.get()); it != claimListeners.end()) {
        quest->OnClaimEvent.Remove(it->second);
        // The map is keyed by raw address, so the entry must go with the quest; a later quest at
        // the same address would otherwise be taken for a known one and never enabled.
        claimListeners.erase(it);
    }
}

void QuestManager::Save() {
    // A list that is not a SaveableQuestList makes the cast null, and nothing is written.
    if (auto* saveable = dynamic_cast<SaveableQuestList*>(currentQuests.get())) saveable->SaveQuests();
}

void QuestManager::ClaimQuests() {
    // Claim itself refuses unfinished or already claimed quests, so no test is needed here.
    for (int i = 0; i < currentQuests->Count(); ++i)
        if (const auto quest = (*currentQuests)[i]) quest->Claim();
    Save();
}

}  // namespace Velmora::Quests
