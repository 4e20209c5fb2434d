#pragma once
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"

class IngredientPack;
class PartSpawner;

// Adds the parts of every loaded pack the player owns and has switched on to the spawner's candidates, on
// creation, so they are there before the spawner picks its first part. A game started before the wallet has
// read its saves (straight into the stacking scene) learns a switched-on pack is owned only when that record
// arrives: the pack's parts are added then.
class IngredientPackLoader : public engine::Behaviour {
public:
    engine::Ref<PartSpawner> partSpawner;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AddParts(const IngredientPack& pack);

    std::vector<std::pair<IngredientPack*, engine::ListenerId>> awaitedPacks;
};
