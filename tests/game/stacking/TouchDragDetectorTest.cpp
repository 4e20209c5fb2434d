/*
 * Checks how a drag detector turns touches into movement. Scripted touches go in, and the vectors
 * sent through OnDrag are collected in order and compared as a whole list. A delta is measured
 * from the last recorded position, which all fingers share, and a lift or a cancel ends the
 * following.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "game/stacking/TouchDragDetector.h"

using namespace engine;

namespace {
struct DragScene {
    std::vector<Vector2> drags;
    ScriptedInput input;
    Engine engine;

    DragScene() {
        engine.SetInputSource(&input);
        auto* detector = engine.activeScene().CreateObject("input")->AddComponent<TouchDragDetector>();
        detector->OnDrag.AddListener([this](Vector2 delta) { drags.push_back(delta); });
    }
    void Touch(uint64_t frame, int finger, TouchPhase phase, Vector2 at) {
        input.AddTouch(frame, {finger, at, {}, phase});
    }
};
}  // namespace

TEST(TouchDragDetector, OneFingerGivesNothingOnItsFirstFrameThenEachFramesMovementToTheLift) {
    LogCapture log;
    DragScene s;
    s.Touch(2, 3, TouchPhase::Began, {100, 100});
    s.Touch(3, 3, TouchPhase::Moved, {110, 95});
    s.Touch(4, 3, TouchPhase::Stationary, {110, 95});
    s.Touch(5, 3, TouchPhase::Ended, {130, 90});
    s.engine.RunFrames(2);
    EXPECT_TRUE(s.drags.empty()) << "no drag on the frame the finger goes down";
    s.engine.RunFrames(4);
    // From {100, 100} to {110, 95} gives {10, -5}, the still frame gives {0, 0}, and the lift
    // itself still reports its last movement, {20, -5}.
    EXPECT_EQ(s.drags, (std::vector<Vector2>{{10, -5}, {0, 0}, {20, -5}}));
    EXPECT_TRUE(log.Lines().empty()) << "a drag is not news: nothing is logged";
}

TEST(TouchDragDetector, AfterALiftTheNextFingerStartsAfresh) {
    DragScene s;
    s.Touch(2, 0, TouchPhase::Began, {100, 100});
    s.Touch(3, 0, TouchPhase::Canceled, {120, 100});
    s.Touch(5, 1, TouchPhase::Began, {300, 300});
    s.Touch(6, 1, TouchPhase::Moved, {300, 330});
    s.engine.RunFrames(7);
    // The cancel reports its own {20, 0}. Had the old position survived it, finger 1 coming down
    // would have added a jump of {180, 200}.
    EXPECT_EQ(s.drags, (std::vector<Vector2>{{20, 0}, {0, 30}}));
}

TEST(TouchDragDetector, WithTwoFingersEveryTouchOverwritesTheRecordedPosition) {
    DragScene s;
    s.Touch(2, 0, TouchPhase::Began, {100, 100});
    // Finger 1 comes first in the engine's order, so finger 0's movement is measured from it.
    s.Touch(3, 1, TouchPhase::Began, {300, 300});
    s.Touch(3, 0, TouchPhase::Moved, {110, 100});
    // Finger 1 lifting ends the following, though it was never the one followed.
    s.Touch(4, 0, TouchPhase::Moved, {120, 100});
    s.Touch(4, 1, TouchPhase::Ended, {300, 300});
    s.Touch(5, 0, TouchPhase::Moved, {125, 100});
    s.engine.RunFrames(6);
    // In frame 3 the position recorded last is finger 1's, so 110 - 300 = -190 and 100 - 300 =
    // -200. Frame 4 gives 120 - 110 = 10, and frame 5 gives nothing because the following has
    // ended.
    EXPECT_EQ(s.drags, (std::vector<Vector2>{{-190, -200}, {10, 0}}));
}
