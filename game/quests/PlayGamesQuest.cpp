/*
 * Each game-end event adds one through SetProgress, which caps and completes.
 */
#include "game/quests/PlayGamesQuest.h"

#include "game/stacking/GameEvents.h"

engine::CallbackList<int>& PlayGamesQuest::Event() {
    return GameEvents::OnGameEnd;
}

void PlayGamesQuest::Handle(int) {
    SetProgress(Progress() + 1);
}
