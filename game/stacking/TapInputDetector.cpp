#include "game/stacking/TapInputDetector.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

void TapInputDetector::Update() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        auto candidate = touchInputs.find(touch.fingerId);
        if (candidate != touchInputs.end()) {
            if (touch.phase == engine::TouchPhase::Ended &&
                engine::Time::unscaledTime() < candidate->second + maxTapDuration)
                OnTap.Invoke();
            // Any reported movement ends the candidate; only a finger held still keeps it.
            if (touch.phase != engine::TouchPhase::Stationary) touchInputs.erase(candidate);
        } else if (touch.phase == engine::TouchPhase::Began) {
            // What lies under the finger is not looked at: a press on a button is a tap too.
            touchInputs[touch.fingerId] = engine::Time::unscaledTime();
        }
    }
}
