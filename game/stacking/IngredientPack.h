#pragma once
#include <string>
#include <vector>

#include "game/economy/BoolPurchaseObject.h"
#include "game/stacking/SandwichStackPartTemplate.h"

// An owned ingredient pack with the player's on/off switch and the parts it adds to the stacking game. The
// switch is kept in the preference store under the pack's asset name (1 on, 0 off, absent off).
class IngredientPack : public BoolPurchaseObject {
public:
    // Every pack that is loaded now, in the order they were loaded.
    static const std::vector<IngredientPack*>& ingredientPacks();

    std::vector<SandwichStackPartTemplate> ingredients;

    IngredientPack() = default;
    ~IngredientPack() override;

    // The asset is loaded: it joins ingredientPacks and reads its switch from the store. Loading twice
    // keeps one place in the list.
    void OnEnable();
    // The asset is unloaded: it leaves ingredientPacks.
    void OnDisable();
    bool IsLoaded() const;

    bool Enabled() const { return enabled; }
    // Stored at once; the spawner's list is not touched, so it takes effect the next time the stacking
    // scene loads.
    void SetEnabled(bool on);

private:
    bool enabled = false;
};
