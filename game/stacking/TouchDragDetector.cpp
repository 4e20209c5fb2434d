#include "game/stacking/TouchDragDetector.h"

#include "engine/input/Input.h"

void TouchDragDetector::Update() {
    // With several fingers every touch overwrites the recorded position and any lift ends the drag;
    // the detector is meant for one finger.
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (activeTouchID) {
            if (touch.fingerId == *activeTouchID) OnDrag.Invoke(touch.position - previousFrameTouchPosition);
        } else {
            activeTouchID = touch.fingerId;
        }
        previousFrameTouchPosition = touch.position;
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
            activeTouchID.reset();
    }
}
