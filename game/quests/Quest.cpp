/*
 * Carries a quest from progress through completion to a single paid claim. Play feeds SetProgress,
 * which calls Complete once the target is met, and Claim then relies on the completed flag set
 * there. These steps raise the change event, so displays can redraw from the quest's current
 * state. The saved form holds progress and the claimed flag but not completion, which
 * LoadSavedQuest works out again.
 */
#include "game/quests/Quest.h"

#include <algorithm>

#include "game/economy/CurrencyPurchaseObject.h"
#include "game/services/RecordField.h"

namespace Velmora::Quests {

void to_json(engine::Json& j, const Quest::SavedQuestData& saved) {
    j = engine::Json::object();
    j["name"] = saved.name;
    j["progress"] = saved.progress;
    j["claimed"] = saved.claimed;
    j["data"] = saved.data;
}

void from_json(const engine::Json& j, Quest::SavedQuestData& saved) {
    saved.name = RecordField::Get<std::string>(j, "name");
    saved.progress = RecordField::Get<int32_t>(j, "progress");
    saved.claimed = RecordField::Get<bool>(j, "claimed");
    saved.data = RecordField::Get<std::string>(j, "data");
}

// With a target of 5, progress 4 plus 3 is stored as 5. On the step that reaches the target,
// change listeners run twice: here with completed still false, then from Complete with it true.
void Quest::SetProgress(int32_t value) {
    value = std::min(value, requiredAmount);
    progress = value;
    Raise(OnChangeEvent);
    if (!completed && !claimed && progress >= requiredAmount) Complete();
}

void Quest::ProgressQuest(int32_t amount) {
    SetProgress(progress + amount);
}

void Quest::Complete() {
    // Keeps OnCompleteEvent from firing a second time before a Reset. A direct call on an
    // unfinished quest also lifts progress to the target.
    if (completed || claimed) return;
    completed = true;
    progress = requiredAmount;
    Raise(OnChangeEvent);
    Raise(OnCompleteEvent);
}

bool Quest::Claim() {
    if (claimed || !completed) return false;
    // Set before the events and the payout, so a listener that calls Claim again gets false. Claim
    // listeners run before the reward is added.
    claimed = true;
    Raise(OnChangeEvent);
    Raise(OnClaimEvent);
    Reward();
    return true;
}

void Quest::Reward() {
    if (reward) reward->AddCurrency(rewardQuantity);
    onReward.Invoke();
}

void Quest::Reset() {
    progress = 0;
    claimed = false;
    completed = false;
    // The kind clears its own state before the change event, so listeners see the quest fully
    // reset.
    OnReset();
    Raise(OnChangeEvent);
}

void Quest::Initialise() {
    OnSelectQuest();
    initialised = true;
}

std::string Quest::GetProgress() const {
    return std::to_string(progress);
}

std::string Quest::GetProgressTotal() const {
    return std::to_string(requiredAmount);
}

float Quest::GetProgressPercent() const {
    // The casts keep the fraction: 3 of 4 gives 0.75, where integer division would give 0.
    return static_cast<float>(progress) / static_cast<float>(requiredAmount);
}

std::vector<std::string> Quest::Placeholders(std::string_view text) {
    // A match starts right after a "<" and is the shortest run of at least one character, with no line
    // break, that a ">" follows; the search goes on from the end of each match.
    std::vector<std::string> found;
    // Starts at 1 because the test looks back one character for the "<". In "<a><b>" the matches
    // begin at 1 and 4, giving "a" and "b".
    size_t start = 1;
    while (start <= text.size()) {
        bool matched = false;
        if (text[start - 1] == '<') {
            for (size_t end = start + 1; end <= text.size() && text[end - 1] != '\n'; ++end) {
                if (end < text.size() && text[end] == '>') {
                    found.emplace_back(text.substr(start, end - start));
                    start = end;
                    matched = true;
                    break;
                }
            }
        }
        if (!matched) ++start;
    }
    return found;
}

std::optional<std::string> Quest::FieldText(std::string_view field) const {
    if (field == "requiredAmount") return std::to_string(requiredAmount);
    if (field == "rewardQuantity") return std::to_string(rewardQuantity);
    if (field == "description") return description;
    if (field == "icon") return icon;
    return std::nullopt;
}

std::string Quest::GetDescription() const {
    std::string text = description;
    for (const std::string& field : Placeholders(description)) {
        const std::optional<std::string> value = FieldText(field);
        if (!value) continue;
        const std::string placeholder = "<" + field + ">";
        // The search resumes after the inserted value. A value that itself contains the
        // placeholder, as "<description>" does, would otherwise be replaced without end.
        for (size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value->size()))
            text.replace(at, placeholder.size(), *value);
    }
    return text;
}

Quest::SavedQuestData Quest::GetSavedQuest() const {
    return SavedQuestData(name, progress, claimed, GetSaveData());
}

void Quest::LoadSavedQuest(const SavedQuestData& saved) {
    LoadSaveData(saved.data);
    progress = saved.progress;
    // Judged against the authored target, since the record holds no completed flag.
    // OnCompleteEvent stays silent, so loading does not announce an old completion again.
    completed = progress >= requiredAmount;
    initialised = true;
    claimed = saved.claimed;
    Raise(OnChangeEvent);
}

void Quest::CallChangeEvent() {
    Raise(OnChangeEvent);
}

void Quest::CopyAuthoredTo(Quest& copy) const {
    copy.name = name;
    copy.icon = icon;
    copy.description = description;
    copy.requiredAmount = requiredAmount;
    // The copies share one reward object; only the pointer is copied.
    copy.reward = reward;
    copy.rewardQuantity = rewardQuantity;
}

}  // namespace Velmora::Quests
