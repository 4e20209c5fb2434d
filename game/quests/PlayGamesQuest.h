#pragma once
#include "engine/core/Events.h"
#include "game/quests/ListeningQuest.h"

// Counts finished games, whatever their score.
class PlayGamesQuest : public Velmora::Quests::ListeningQuest<PlayGamesQuest, int> {
public:
    static engine::CallbackList<int>& Event();
    void Handle(int score);
};
