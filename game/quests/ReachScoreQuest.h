#pragma once
#include "engine/core/Events.h"
#include "game/quests/ListeningQuest.h"

// Completes at once when a game ends with a final score (its part count) of at least the target.
class ReachScoreQuest : public Velmora::Quests::ListeningQuest<ReachScoreQuest, int> {
public:
    static engine::CallbackList<int>& Event();
    void Handle(int score);
};
