/*
 * Declares a quest without fields of its own; the second ListeningQuest argument, Event's list and
 * Handle's parameter all use the same type.
 */
#pragma once
#include "engine/core/Events.h"
#include "game/quests/ListeningQuest.h"
#include "game/stacking/SandwichStackPart.h"

// Counts landed parts of any ingredient.
class StackPartsQuest
    : public Velmora::Quests::ListeningQuest<StackPartsQuest, SandwichStackPart::IngredientType> {
public:
    static engine::CallbackList<SandwichStackPart::IngredientType>& Event();
    void Handle(SandwichStackPart::IngredientType type);
};
