/*
 * Puts the quest selector and the quest manager on one scene object and gives both the same
 * current list; the selector also receives the pool of available quests.
 */
#include "content/QuestServices.h"

#include "engine/core/Scene.h"
#include "game/quests/CurrentQuestSelector.h"
#include "game/quests/QuestManager.h"

void AddQuestServices(engine::Scene& s, const QuestPool& quests) {
    engine::GameObject* o = s.CreateObject("Quests");
    auto* selector = o->AddComponent<Velmora::Quests::CurrentQuestSelector>();
    selector->currentQuests = quests.currentQuests;
    selector->availableQuests = quests.availableQuests;
    o->AddComponent<Velmora::Quests::QuestManager>()->currentQuests = quests.currentQuests;
}
