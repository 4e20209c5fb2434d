/*
 * Counts landings of one ingredient type, which is either authored or drawn in OnSelectQuest. A
 * drawn type has to survive a restart, so GetSaveData writes its number and LoadSaveData restores
 * it after checking it. The name table serves the icon, the field text and the warning alike.
 */
#include "game/quests/StackIngredientQuest.h"

#include <charconv>

#include "engine/core/Log.h"
#include "game/quests/QuestRandom.h"
#include "game/stacking/GameEvents.h"

using IngredientType = SandwichStackPart::IngredientType;

namespace {
// Indexed by the enumeration's numeric value, so the order here must follow it; 3 gives "Egg".
constexpr std::string_view kNames[] = {"None",    "Bread",   "Cheese", "Egg",    "Meat",
                                       "Avocado", "Lettuce", "Onion",  "Tomato", "TotalCount"};
}

std::string_view StackIngredientQuest::IngredientName(IngredientType type) {
    const auto index = static_cast<int32_t>(type);
    // A value outside the table gives an empty view instead of reading past its end.
    return index >= 0 && index < 10 ? kNames[index] : std::string_view{};
}

engine::CallbackList<IngredientType>& StackIngredientQuest::Event() {
    return GameEvents::OnLandPart;
}

void StackIngredientQuest::Handle(IngredientType type) {
    if (!Completed() && type == ingredientType) SetProgress(Progress() + 1);
}

void StackIngredientQuest::CopyOwnTo(StackIngredientQuest& copy) const {
    copy.ingredientType = ingredientType;
    copy.randomizeType = randomizeType;
}

void StackIngredientQuest::OnSelectQuest() {
    if (randomizeType)
        ingredientType = static_cast<IngredientType>(Velmora::Quests::QuestRandom::Range(1, 9));
}

std::string StackIngredientQuest::GetSaveData() const {
    // An authored ingredient needs no saving, and LoadSaveData ignores the text for such a quest
    // anyway.
    return randomizeType ? std::to_string(static_cast<int32_t>(ingredientType)) : std::string();
}

void StackIngredientQuest::LoadSaveData(const std::string& text) {
    if (!randomizeType) return;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "5" loads, while "5x", "9" and an empty text are
    // refused.
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 8) {
        engine::Log::Warning("(Velmora/StackIngredientQuest): Saved ingredient '" + text + "' of " + name +
                             " is no ingredient; keeping " + std::string(IngredientName(ingredientType)));
        return;
    }
    ingredientType = static_cast<IngredientType>(value);
}

std::string StackIngredientQuest::GetIcon() const {
    // None and TotalCount have names in the table too, so they are excluded here by value.
    const bool real = ingredientType > IngredientType::None && ingredientType < IngredientType::TotalCount;
    return real ? std::string(IngredientName(ingredientType)) : icon;
}

std::optional<std::string> StackIngredientQuest::FieldText(std::string_view field) const {
    if (field == "ingredientType") return std::string(IngredientName(ingredientType));
    if (field == "randomizeType") return randomizeType ? "True" : "False";
    return Quest::FieldText(field);
}
