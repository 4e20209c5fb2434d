/*
 * Shared helpers for the quest tests: they build quests, rewards and lists in memory, count a
 * quest's events and read back what was saved. CurrentList and Stored use the same file name by
 * default, so a test can let a manager save the list and then look at the stored record without
 * naming the file.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/DateTime.h"
#include "game/economy/CurrencyPurchaseObject.h"
#include "game/quests/PlayGamesQuest.h"
#include "game/quests/QuestList.h"
#include "game/quests/ReachScoreQuest.h"
#include "game/quests/SaveableQuestList.h"
#include "game/quests/SavedQuestsData.h"
#include "game/quests/StackIngredientQuest.h"
#include "game/quests/StackPartsQuest.h"
#include "game/services/DataSaveLoad.h"

namespace quests_test {

using Velmora::Quests::Quest;
using Velmora::Quests::QuestList;
using Velmora::Quests::SaveableQuestList;
using Velmora::Quests::SavedQuestsData;

// Kind is the concrete quest class, and the typed pointer lets a test set fields of that class.
// Without a reward the pointer stays null.
template <class Kind>
std::shared_ptr<Kind> Make(const std::string& name, int32_t target,
                           std::shared_ptr<CurrencyPurchaseObject> reward = nullptr, int32_t quantity = 10) {
    auto quest = std::make_shared<Kind>();
    quest->name = name;
    quest->description = "Do it <requiredAmount> times";
    quest->requiredAmount = target;
    quest->reward = std::move(reward);
    quest->rewardQuantity = quantity;
    return quest;
}

inline std::shared_ptr<CurrencyPurchaseObject> Coins(int32_t count = 0) {
    auto coins = std::make_shared<CurrencyPurchaseObject>();
    coins->name = "Coins";
    coins->payoutSubtype = "coins";
    coins->count = count;
    return coins;
}

// Counts how often each of a quest's three events fires.
struct EventCounts {
    int changes = 0, completions = 0, claims = 0;
    // The handlers hold this, so the counter must not be copied or moved, nor destroyed while the
    // quest can still fire.
    explicit EventCounts(Quest& quest) {
        quest.OnChangeEvent.Add([this] { ++changes; });
        quest.OnCompleteEvent.Add([this] { ++completions; });
        quest.OnClaimEvent.Add([this] { ++claims; });
    }
};

// A pool of stack-parts quests named Q0, Q1, ...
inline std::shared_ptr<QuestList> Pool(int size) {
    auto pool = std::make_shared<QuestList>();
    // Targets rise with the index: Pool(3) gives Q0, Q1 and Q2 with targets 5, 6 and 7.
    for (int i = 0; i < size; ++i) pool->Add(Make<StackPartsQuest>("Q" + std::to_string(i), 5 + i));
    return pool;
}

inline std::shared_ptr<SaveableQuestList> CurrentList() {
    auto list = std::make_shared<SaveableQuestList>();
    list->saveFileName = "current_quests.sav";
    return list;
}

inline std::optional<SavedQuestsData> Stored(const std::string& file = "current_quests.sav") {
    // Stays empty unless a record is handed to the callback, which tells a missing save from a
    // saved empty list.
    std::optional<SavedQuestsData> stored;
    Velmora::DataSaveLoad::ReadSavedObject<SavedQuestsData>(
        file, [&](SavedQuestsData record) { stored = std::move(record); }, {}, true);
    return stored;
}

inline std::vector<std::string> Names(const QuestList& list) {
    std::vector<std::string> names;
    // Null entries get a marker instead of being skipped, so positions still match the list.
    for (int i = 0; i < list.Count(); ++i) names.push_back(list[i] ? list[i]->name : "(missing)");
    return names;
}

}  // namespace quests_test
