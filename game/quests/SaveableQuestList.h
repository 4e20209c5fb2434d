#pragma once
#include <string>

#include "engine/storage/DateTime.h"
#include "game/quests/QuestList.h"

namespace Velmora::Quests {

// The current quest list, which writes itself and the moment of its last refresh to one save record
// through the save service (a scrambled local file, or the cloud when signed in).
class SaveableQuestList : public QuestList {
public:
    std::string saveFileName;
    // UTC; the smallest date-time until a record is loaded or a refresh happens.
    engine::DateTime LastQuestUpdate;

    void SaveQuests();
};

}  // namespace Velmora::Quests
