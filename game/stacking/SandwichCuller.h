#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"

// The trigger area below the play area: a part that falls into it is a miss and is removed.
class SandwichCuller : public engine::Behaviour {
public:
    engine::DesignerEvent<> OnMissedSandwich;

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
