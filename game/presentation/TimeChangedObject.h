#pragma once
#include "engine/core/Behaviour.h"

// The floating bubble that announces a gain or loss of time. For now it only takes the change it is
// given; the heads-up effects give it its rise, sway and fade.
class TimeChangedObject : public engine::Behaviour {
public:
    // Called once by the timer, right after the bubble is instantiated.
    void UpdateObject(float timeChange) { timeChange_ = timeChange; }

    // Seconds gained (positive) or lost (negative) that this bubble announces.
    float timeChange() const { return timeChange_; }

private:
    float timeChange_ = 0;
};
