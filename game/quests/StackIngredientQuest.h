#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Events.h"
#include "game/quests/ListeningQuest.h"
#include "game/stacking/SandwichStackPart.h"

// Counts landed parts of one ingredient, authored or (with randomizeType) drawn when the quest is picked.
class StackIngredientQuest
    : public Velmora::Quests::ListeningQuest<StackIngredientQuest, SandwichStackPart::IngredientType> {
public:
    SandwichStackPart::IngredientType ingredientType = SandwichStackPart::IngredientType::None;
    bool randomizeType = false;

    static engine::CallbackList<SandwichStackPart::IngredientType>& Event();
    void Handle(SandwichStackPart::IngredientType type);
    void CopyOwnTo(StackIngredientQuest& copy) const;
    void OnSelectQuest() override;
    std::string GetSaveData() const override;
    // A saved type that is no real ingredient keeps the current one, with a warning.
    void LoadSaveData(const std::string& text) override;
    std::optional<std::string> FieldText(std::string_view field) const override;
    // The ingredient's own picture (pictures are named after their ingredient), so a randomised quest
    // shows what it asks for; the authored icon while the type is no real ingredient.
    std::string GetIcon() const override;

    static std::string_view IngredientName(SandwichStackPart::IngredientType type);
};
