#pragma once
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "game/rules/PowerupBase.h"

class SandwichStack;

// Freezes the loose top of the stack for the rest of the game: the parts still simulated become static.
class PowerupSticky : public PowerupBase {
public:
    PowerupSticky();

    engine::Ref<SandwichStack> stack;
    engine::DesignerEvent<> OnActivate;

    void Activate(bool requireToken) override;
};
