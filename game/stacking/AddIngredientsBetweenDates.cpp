/*
 * Fixes the date at construction, then in Start appends the parts of each interval that contains
 * it to the spawner's list. Overlapping intervals each add their own parts; without a spawner
 * nothing is added.
 */
#include "game/stacking/AddIngredientsBetweenDates.h"

#include "game/services/ReceiveDateTime.h"
#include "game/stacking/PartSpawner.h"

AddIngredientsBetweenDates::AddIngredientsBetweenDates()
    : currentDate(Velmora::LiveOps::ReceiveDateTime::LocalInitialiseTime()) {}

void AddIngredientsBetweenDates::Start() {
    if (!partSpawner) return;
    for (const IngredientInterval& interval : ingredients) {
        if (!interval.timeInterval.IsBetweenDates(currentDate)) continue;
        auto& parts = partSpawner->allSandwichParts;
        parts.insert(parts.end(), interval.sandwichParts.begin(), interval.sandwichParts.end());
    }
}
