#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class PartSpawner;

// Adds the parts of every loaded pack the player owns and has switched on to the spawner's candidates, on
// creation, so they are there before the spawner picks its first part.
class IngredientPackLoader : public engine::Behaviour {
public:
    engine::Ref<PartSpawner> partSpawner;

protected:
    void Awake() override;
};
