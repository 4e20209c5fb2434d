/*
 * Compares each game's final score with requiredAmount; a score equal to it also completes the
 * quest.
 */
#include "game/quests/ReachScoreQuest.h"

#include "game/stacking/GameEvents.h"

engine::CallbackList<int>& ReachScoreQuest::Event() {
    return GameEvents::OnGameEnd;
}

void ReachScoreQuest::Handle(int score) {
    if (score >= requiredAmount) Complete();
}
