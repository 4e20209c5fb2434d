#include "game/stacking/TapInputDetector.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

void TapInputDetector::Update() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        auto candidate = touchInputs.find(touch.fingerId);
        if (candidate != touchInputs.end()) {
            if (touch.phase == engine::TouchPhase::Ended &&
                engine::Time::unscaledTime() < candidate->second + maxTapDuration)
                OnTap.Invoke();
            // Any reported movement ends the candidate; only a finger held still keeps it.
            if (touch.phase != engine::TouchPhase::Stationary) touchInputs.erase(candidate);
        } else if (touch.phase == engine::TouchPhase::Began &&
                   !engine::EventSystem::IsPointerOverUI(touch.fingerId)) {
            // A press that comes down on the UI (a button, a panel that catches touches) is the UI's: a tap
            // on Pause or Resume must not drop the part as well.
            touchInputs[touch.fingerId] = engine::Time::unscaledTime();
        }
    }
}
