/*
 * Writes the whole list as one record, stamped with the last refresh rather than the time of
 * saving.
 */
#include "game/quests/SaveableQuestList.h"

#include "game/quests/SavedQuestsData.h"
#include "game/services/DataSaveLoad.h"

namespace Velmora::Quests {

void SaveableQuestList::SaveQuests() {
    DataSaveLoad::SaveObject(saveFileName, SavedQuestsData(*this, LastQuestUpdate.Ticks()));
}

}  // namespace Velmora::Quests
