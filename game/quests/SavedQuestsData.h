#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "game/quests/Quest.h"

namespace Velmora::Quests {

class QuestList;

// The current quest list's save record: {"savedQuestData": [{"name", "progress", "claimed", "data"}, ...],
// "lastQuestTime": ticks of the last refresh (100 ns since 0001-01-01, UTC)}.
struct SavedQuestsData {
    std::vector<Quest::SavedQuestData> savedQuestData;
    int64_t lastQuestTime = 0;

    SavedQuestsData() = default;
    // One entry per present quest of the list, in order.
    SavedQuestsData(const QuestList& quests, int64_t ticks);

    friend void to_json(engine::Json& j, const SavedQuestsData& record);
    // Strict: anything of another shape throws std::invalid_argument, so the save service refuses it.
    friend void from_json(const engine::Json& j, SavedQuestsData& record);
};

}  // namespace Velmora::Quests
