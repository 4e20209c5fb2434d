#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/storage/DateTime.h"
#include "game/services/RecurringTimeInterval.h"
#include "game/stacking/SandwichStackPartTemplate.h"

class PartSpawner;

// Seasonal parts: on the first frame, every interval whose window holds the launch date (local network
// time, read when the behaviour is made) adds its parts to the spawner's candidates. They are added even when
// already there, so a seasonal part the scene already has becomes more likely.
class AddIngredientsBetweenDates : public engine::Behaviour {
public:
    struct IngredientInterval {
        std::vector<SandwichStackPartTemplate> sandwichParts;
        Velmora::LiveOps::RecurringTimeInterval timeInterval;
    };

    engine::Ref<PartSpawner> partSpawner;

    AddIngredientsBetweenDates();

    std::vector<IngredientInterval>& Ingredients() { return ingredients; }
    engine::DateTime CurrentDate() const { return currentDate; }

protected:
    void Start() override;

    std::vector<IngredientInterval> ingredients;

private:
    engine::DateTime currentDate;
};
