/*
 * Copies the parts of switched-on packs into the spawner's list: purchased packs in Awake, the
 * others through an OnChange listener that waits for the purchase. Each listener is noted in
 * awaitedPacks so that OnDestroy can remove it.
 */
#include "game/stacking/IngredientPackLoader.h"

#include <algorithm>

#include "game/stacking/IngredientPack.h"
#include "game/stacking/PartSpawner.h"

void IngredientPackLoader::Awake() {
    if (!partSpawner) return;
    for (IngredientPack* pack : IngredientPack::ingredientPacks()) {
        if (!pack->Enabled()) continue;
        if (pack->purchased) {
            AddParts(*pack);
            continue;
        }
        const engine::ListenerId id = pack->OnChange.Add(
            [this, pack](PurchaseObject*) {
                // A change need not be a purchase, so the flag is read again; later changes add
                // nothing twice, as AddParts skips parts already listed.
                if (pack->purchased) AddParts(*pack);
            },
            this);
        awaitedPacks.emplace_back(pack, id);
    }
}

void IngredientPackLoader::OnDestroy() {
    const auto& loaded = IngredientPack::ingredientPacks();
    // A pack unloaded since Awake may be gone, so its pointer is looked up among the loaded ones
    // before it is used.
    for (const auto& [pack, id] : awaitedPacks)
        if (std::find(loaded.begin(), loaded.end(), pack) != loaded.end()) pack->OnChange.Remove(id);
    awaitedPacks.clear();
}

void IngredientPackLoader::AddParts(const IngredientPack& pack) {
    if (!partSpawner) return;
    auto& parts = partSpawner->allSandwichParts;
    // A part the scene or another pack already offers keeps its one place, so no pack doubles its odds.
    for (const SandwichStackPartTemplate& ingredient : pack.ingredients)
        if (std::find(parts.begin(), parts.end(), ingredient) == parts.end()) parts.push_back(ingredient);
}
