#include "game/stacking/IngredientPackLoader.h"

#include <algorithm>

#include "game/stacking/IngredientPack.h"
#include "game/stacking/PartSpawner.h"

void IngredientPackLoader::Awake() {
    if (!partSpawner) return;
    auto& parts = partSpawner->allSandwichParts;
    for (const IngredientPack* pack : IngredientPack::ingredientPacks()) {
        if (!pack->purchased || !pack->Enabled()) continue;
        // A part the scene or another pack already offers keeps its one place, so no pack doubles its odds.
        for (const SandwichStackPartTemplate& ingredient : pack->ingredients)
            if (std::find(parts.begin(), parts.end(), ingredient) == parts.end()) parts.push_back(ingredient);
    }
}
