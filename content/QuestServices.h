#pragma once
#include "content/QuestPool.h"

namespace engine {
class Scene;
}

// The quest selector and the quest manager of a scene: the stored quests are loaded (and refreshed on a
// new day) when the scene starts, and they count play and are saved while the scene runs.
void AddQuestServices(engine::Scene& s, const QuestPool& quests);
