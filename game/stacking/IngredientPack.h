#pragma once
#include <string>

#include "game/economy/BoolPurchaseObject.h"

// An owned ingredient pack with the player's on/off switch. The switch is kept in the preference store
// under the pack's asset name (1 on, 0 off, absent off); the parts a pack adds come with the pack loader.
class IngredientPack : public BoolPurchaseObject {
public:
    bool Enabled() const;
    // Stored at once; it takes effect the next time the stacking scene loads.
    void SetEnabled(bool on);
};
