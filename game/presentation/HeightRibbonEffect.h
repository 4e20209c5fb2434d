#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"

// On the best-score ribbon: once the sandwich climbs past it, a burst of confetti and the ribbon goes.
// The score system brings it back at the next game start.
class HeightRibbonEffect : public engine::Behaviour {
public:
    void OnEffectCheck(float height);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ListenerId maxHeightListener = 0;
};
