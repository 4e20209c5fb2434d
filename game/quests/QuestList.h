#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "game/quests/Quest.h"

namespace Velmora::Quests {

// An ordered list of quests with events before a quest is added or removed and after each change. The pool
// holds authored quests; the current list holds run-time copies. Walking by index reads Count afresh at each
// step, so a change during a walk does not fail.
class QuestList {
public:
    using QuestPtr = std::shared_ptr<Quest>;
    using QuestAction = std::function<void(QuestPtr)>;
    using ChangeAction = std::function<void()>;

    engine::CallbackList<QuestPtr> OnAddQuest;
    engine::CallbackList<QuestPtr> OnRemoveQuest;
    engine::CallbackList<> OnChange;

    virtual ~QuestList() = default;

    int Count() const { return static_cast<int>(quests.size()); }
    // A key outside [0, Count) is an error: logged, and an empty quest is the answer.
    QuestPtr operator[](int key) const;
    void Set(int key, QuestPtr quest);
    void Add(QuestPtr quest);
    void RemoveAt(int index);
    void Clear();
    QuestPtr Find(const std::function<bool(const QuestPtr&)>& predicate) const;
    QuestPtr Find(const std::string& name) const;
    int FindIndex(const std::function<bool(const QuestPtr&)>& predicate) const;

protected:
    std::vector<QuestPtr> quests;

private:
    bool InRange(int key, const char* operation) const;
    template <class... Args>
    static void Raise(engine::CallbackList<Args...>& event, Args... args) {
        if (event.HasListeners()) event.Invoke(args...);
    }
};

}  // namespace Velmora::Quests
