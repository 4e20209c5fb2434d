/*
 * Raises progress by one per landing until completion, ignoring which ingredient the event passes
 * along.
 */
#include "game/quests/StackPartsQuest.h"

#include "game/stacking/GameEvents.h"

engine::CallbackList<SandwichStackPart::IngredientType>& StackPartsQuest::Event() {
    return GameEvents::OnLandPart;
}

void StackPartsQuest::Handle(SandwichStackPart::IngredientType) {
    if (!Completed()) SetProgress(Progress() + 1);
}
