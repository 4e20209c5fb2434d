#pragma once
#include <map>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"

// Turns short, still presses on the screen, outside the UI, into OnTap.
class TapInputDetector : public engine::Behaviour {
public:
    float maxTapDuration = 0.2f;
    engine::DesignerEvent<> OnTap;

protected:
    void Update() override;
    // A press that began before the detector was switched off is not a tap once it is back on.
    void OnDisable() override { touchInputs.clear(); }

private:
    // Finger id to the unscaled time it touched down: real time, so slow motion and pause leave the
    // tap window alone.
    std::map<int, float> touchInputs;
};
