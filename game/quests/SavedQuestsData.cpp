/*
 * Converts the quest list to its JSON save record and back, checking shape and range on the way
 * in.
 */
#include "game/quests/SavedQuestsData.h"

#include <stdexcept>

#include "engine/storage/DateTime.h"
#include "game/quests/QuestList.h"
#include "game/services/RecordField.h"

namespace Velmora::Quests {

SavedQuestsData::SavedQuestsData(const QuestList& quests, int64_t ticks) : lastQuestTime(ticks) {
    // Empty slots are skipped, so record positions can differ from list positions: quests in slots
    // 0 and 2 become entries 0 and 1.
    for (int i = 0; i < quests.Count(); ++i)
        if (const auto quest = quests[i]) savedQuestData.push_back(quest->GetSavedQuest());
}

void to_json(engine::Json& j, const SavedQuestsData& record) {
    j = engine::Json::object();
    j["savedQuestData"] = record.savedQuestData;
    j["lastQuestTime"] = record.lastQuestTime;
}

void from_json(const engine::Json& j, SavedQuestsData& record) {
    const engine::Json& entries = RecordField::Member(j, "savedQuestData");
    if (!entries.is_array()) throw std::invalid_argument("'savedQuestData' must be an array");
    // Entries are appended below, so anything the record already held has to go first.
    record.savedQuestData.clear();
    for (const engine::Json& entry : entries)
        record.savedQuestData.push_back(entry.get<Quest::SavedQuestData>());
    record.lastQuestTime = RecordField::Get<int64_t>(j, "lastQuestTime");
    // Both ends are accepted: 0 and MaxTicks load, -1 throws.
    if (record.lastQuestTime < 0 || record.lastQuestTime > engine::DateTime::MaxTicks)
        throw std::invalid_argument("'lastQuestTime' is no moment");
}

}  // namespace Velmora::Quests
