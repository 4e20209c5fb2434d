#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Events.h"
#include "engine/storage/Json.h"

class CurrencyPurchaseObject;

namespace Velmora::Quests {

// A small goal with a coin reward: a target, the progress toward it, completed and claimed flags, and events
// when any of them change. Authored quests are shared assets; the quest lists play run-time copies of them
// (Clone), each carrying its authored quest's name. Quests learn about play only through the game-wide
// events, which each kind joins in Enable and leaves in Disable.
class Quest {
public:
    using QuestEvent = std::function<void()>;

    // One quest's saved state, as the quest list's record holds it.
    struct SavedQuestData {
        std::string name;
        int32_t progress = 0;
        bool claimed = false;
        std::string data;  // the kind's own save text

        SavedQuestData() = default;
        SavedQuestData(std::string name, int32_t progress, bool claimed, std::string data)
            : name(std::move(name)), progress(progress), claimed(claimed), data(std::move(data)) {}
        bool operator==(const SavedQuestData&) const = default;

        friend void to_json(engine::Json& j, const SavedQuestData& saved);
        // Strict: a missing or mistyped member throws std::invalid_argument.
        friend void from_json(const engine::Json& j, SavedQuestData& saved);
    };

    virtual ~Quest() = default;
    Quest(const Quest&) = delete;
    Quest& operator=(const Quest&) = delete;

    std::string name;  // the asset's name
    std::string icon;  // picture name, under content/art
    std::string description;
    int32_t requiredAmount = 0;
    std::shared_ptr<CurrencyPurchaseObject> reward;  // optional
    int32_t rewardQuantity = 0;
    engine::CallbackList<> OnChangeEvent;
    engine::CallbackList<> OnCompleteEvent;
    engine::CallbackList<> OnClaimEvent;
    engine::DesignerEvent<> onReward;  // fired when the reward is paid

    // A run-time copy: the authored fields and name; progress, flags and listeners start empty.
    virtual std::shared_ptr<Quest> Clone() const = 0;

    bool Initialised() const { return initialised; }
    void SetInitialised(bool value) { initialised = value; }
    bool Claimed() const { return claimed; }
    void SetClaimed(bool value) { claimed = value; }
    bool Completed() const { return completed; }
    void SetCompleted(bool value) { completed = value; }

    int32_t Progress() const { return progress; }
    // Capped at the target; reaching it completes the quest.
    void SetProgress(int32_t value);
    void ProgressQuest(int32_t amount);
    void Complete();
    // Pays once: false for a quest not completed or already claimed.
    bool Claim();
    void Reward();
    void Reset();
    void Initialise();

    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual void OnReset() {}
    virtual std::string GetProgress() const;
    // The picture quest displays show: the authored icon unless the kind has a closer one.
    virtual std::string GetIcon() const { return icon; }
    virtual std::string GetProgressTotal() const;
    virtual float GetProgressPercent() const;
    virtual void OnSelectQuest() {}
    virtual std::string GetSaveData() const { return {}; }
    virtual void LoadSaveData(const std::string&) {}

    // The description with every "<field>" replaced by the text of that public field. A name that is no
    // field of the quest's kind is left as written.
    std::string GetDescription() const;
    // The field names a description names, left to right (each shortest run between "<" and ">").
    static std::vector<std::string> Placeholders(std::string_view text);
    // The text of a public field for descriptions; nullopt for a name that is no field of this kind.
    virtual std::optional<std::string> FieldText(std::string_view field) const;

    SavedQuestData GetSavedQuest() const;
    void LoadSavedQuest(const SavedQuestData& saved);
    void CallChangeEvent();

protected:
    Quest() = default;
    // The authored fields of this quest onto a fresh copy.
    void CopyAuthoredTo(Quest& copy) const;

private:
    static void Raise(engine::CallbackList<>& event) {
        if (event.HasListeners()) event.Invoke();
    }

    bool initialised = false;
    int32_t progress = 0;
    bool claimed = false;
    bool completed = false;
};

}  // namespace Velmora::Quests
