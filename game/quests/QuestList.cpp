/*
 * Keeps quests in order and reports each edit to listeners. Removals are announced while the quest
 * is still in its slot, and OnChange comes last, once the vector has its new contents. Indexed
 * calls share one range check, so a bad index is logged and the edit is dropped without any event.
 */
#include "game/quests/QuestList.h"

#include "engine/core/Log.h"

namespace Velmora::Quests {

bool QuestList::InRange(int key, const char* operation) const {
    if (key >= 0 && key < Count()) return true;
    engine::Log::Error("(Velmora/QuestList): " + std::string(operation) + " at " + std::to_string(key) +
                       " is outside a list of " + std::to_string(Count()));
    return false;
}

QuestList::QuestPtr QuestList::operator[](int key) const {
    return InRange(key, "Reading") ? quests[static_cast<size_t>(key)] : nullptr;
}

void QuestList::Set(int key, QuestPtr quest) {
    if (!InRange(key, "Setting")) return;
    Raise(OnRemoveQuest, quests[static_cast<size_t>(key)]);
    // Stored between the two events: remove listeners still find the old quest at this key, add
    // listeners already find the new one.
    quests[static_cast<size_t>(key)] = quest;
    Raise(OnAddQuest, quest);
    Raise(OnChange);
}

void QuestList::Add(QuestPtr quest) {
    // Add listeners run before the quest is in the list: adding to a list of 2, they see Count 2,
    // while OnChange listeners see 3.
    Raise(OnAddQuest, quest);
    quests.push_back(std::move(quest));
    Raise(OnChange);
}

void QuestList::RemoveAt(int index) {
    if (!InRange(index, "Removing")) return;
    // This copy keeps the quest alive until the call ends, even if the list held the last
    // reference.
    const QuestPtr removed = quests[static_cast<size_t>(index)];
    Raise(OnRemoveQuest, removed);
    quests.erase(quests.begin() + index);
    Raise(OnChange);
}

void QuestList::Clear() {
    // The list stays whole until each quest has been announced.
    for (int i = 0; i < Count(); ++i) Raise(OnRemoveQuest, quests[static_cast<size_t>(i)]);
    quests.clear();
    Raise(OnChange);
}

QuestList::QuestPtr QuestList::Find(const std::function<bool(const QuestPtr&)>& predicate) const {
    const int index = FindIndex(predicate);
    return index >= 0 ? quests[static_cast<size_t>(index)] : nullptr;
}

QuestList::QuestPtr QuestList::Find(const std::string& name) const {
    return Find([&name](const QuestPtr& q) { return q && q->name == name; });
}

int QuestList::FindIndex(const std::function<bool(const QuestPtr&)>& predicate) const {
    for (int i = 0; i < Count(); ++i)
        if (predicate(quests[static_cast<size_t>(i)])) return i;
    return -1;
}

}  // namespace Velmora::Quests
