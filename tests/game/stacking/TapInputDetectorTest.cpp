/*
 * Feeds scripted touches to a tap detector and counts the taps it reports through OnTap. A touch
 * has to be queued before the frame it names is run, so a test writes its script, advances the
 * engine and then compares the count. A tap here is a short press with no movement, measured in
 * real time and matched finger by finger. The later cases check that presses caught by the UI, and
 * presses begun before the detector was switched off, do not count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestScene.h"
#include "game/stacking/TapInputDetector.h"

using namespace engine;

namespace {
// A detector in its own scene, counting its taps; input is scripted per frame (frame 1 is the first).
struct TapScene {
    int taps = 0;
    // Declared before the engine, which is given its address, so it is destroyed after the engine.
    ScriptedInput input;
    Engine engine;
    TapInputDetector* detector = nullptr;

    TapScene() {
        engine.SetInputSource(&input);
        detector = engine.activeScene().CreateObject("input")->AddComponent<TapInputDetector>();
        detector->OnTap.AddListener([this] { ++taps; });
    }
    void Touch(uint64_t frame, int finger, TouchPhase phase, Vector2 at = {100, 200}) {
        input.AddTouch(frame, {finger, at, {}, phase});
    }
};
}  // namespace

TEST(TapInputDetector, APressCountsByItsLengthInRealTimeWhateverTheTimeScale) {
    struct Case {
        int pressFrames;  // at 1/60 s of real time per frame
        float timeScale;
        int taps;
    };
    // 9 frames = 0.15 s, 15 frames = 0.25 s of real time. Slowed or sped-up game time must not matter.
    for (Case c : {Case{9, 1, 1}, Case{15, 1, 0}, Case{9, 10, 1}, Case{15, 0.1f, 0}, Case{1, 1, 1}}) {
        TapScene s;
        // At scale 10 the 9-frame press spans 1.5 s of game time and must still count. At 0.1 the
        // 15-frame press spans only 0.025 s of game time and must still be dropped. A detector
        // measuring game time would fail both rows.
        Time::SetTimeScale(c.timeScale);
        s.Touch(2, 0, TouchPhase::Began);
        s.Touch(2 + static_cast<uint64_t>(c.pressFrames), 0, TouchPhase::Ended);
        s.engine.RunFrames(30);
        EXPECT_EQ(s.taps, c.taps) << c.pressFrames << " frames at time scale " << c.timeScale;
    }
}

TEST(TapInputDetector, AnyMovementCancelsTheTap) {
    TapScene s;
    s.Touch(2, 0, TouchPhase::Began);
    // The position stays at the default {100, 200}, so the Moved phase alone, without any
    // distance, has to cancel the tap.
    s.Touch(3, 0, TouchPhase::Moved);
    s.Touch(4, 0, TouchPhase::Ended);
    s.engine.RunFrames(10);
    EXPECT_EQ(s.taps, 0);
}

TEST(TapInputDetector, AFingerHeldStillKeepsItsTapUntilItLifts) {
    TapScene s;
    s.Touch(2, 0, TouchPhase::Began);
    for (uint64_t f = 3; f <= 8; ++f) s.Touch(f, 0, TouchPhase::Stationary);  // 0.1 s still
    s.Touch(9, 0, TouchPhase::Ended);
    s.engine.RunFrames(12);
    EXPECT_EQ(s.taps, 1);
}

TEST(TapInputDetector, ALongStillPressIsDroppedSilentlyAndTheFingerCanTapAgain) {
    TapScene s;
    s.Touch(2, 0, TouchPhase::Began);
    for (uint64_t f = 3; f <= 20; ++f) s.Touch(f, 0, TouchPhase::Stationary);
    s.Touch(21, 0, TouchPhase::Ended);
    // The long press lasts 19 frames, about 0.32 s. This tap falls in the second run, frames 26 to
    // 35, so the zero checked after 25 frames belongs to the long press alone.
    s.input.AddTap(30, {100, 200});
    s.engine.RunFrames(25);
    EXPECT_EQ(s.taps, 0);
    s.engine.RunFrames(10);
    EXPECT_EQ(s.taps, 1);
}

TEST(TapInputDetector, TwoFingersTappingTogetherGiveTwoTaps) {
    TapScene s;
    s.Touch(2, 0, TouchPhase::Began, {100, 200});
    s.Touch(2, 1, TouchPhase::Began, {400, 600});
    // The fingers lift in the opposite order to the one they are listed in when they come down, so
    // each lift has to be matched to its press by finger number.
    s.Touch(4, 1, TouchPhase::Ended, {400, 600});
    s.Touch(4, 0, TouchPhase::Ended, {100, 200});
    s.engine.RunFrames(6);
    EXPECT_EQ(s.taps, 2);
}

TEST(TapInputDetector, AnEndWithoutABeginningIsNoTap) {
    TapScene s;
    s.Touch(2, 0, TouchPhase::Ended);
    s.engine.RunFrames(4);
    EXPECT_EQ(s.taps, 0);
}

TEST(TapInputDetector, APressThatComesDownOnTheUIIsTheUIsNotATap) {
    struct Case {
        const char* what;
        Vector2 at;
        int taps;
    };
    const Case cases[] = {
        {"on a button", {100, 50}, 0},
        {"on a panel that catches touches", {300, 650}, 0},
        {"on a picture that lets touches through", {300, 350}, 1},
        {"on a button that is hidden", {450, 50}, 1},
        {"beside everything", {300, 500}, 1},
    };
    for (const Case& c : cases) {
        int taps = 0;
        Engine engine;
        UiTestScene ui(engine);
        // The rectangles are x, y, width and height: the panel covers x 200 to 400 and y 600 to
        // 700, so {300, 650} hits it, while {300, 500} falls between it and the picture.
        ui.Add<Button>("button", {0, 0, 200, 100});
        ui.Add<Image>("panel", {200, 600, 200, 100});
        ui.Add<Image>("decoration", {200, 300, 200, 100})->raycastTarget = false;
        ui.Add<Button>("hidden", {400, 0, 100, 100})->gameObject()->SetActive(false);
        auto* detector = engine.activeScene().CreateObject("input")->AddComponent<TapInputDetector>();
        detector->OnTap.AddListener([&] { ++taps; });
        engine.Frame();

        ui.Tap(c.at);
        EXPECT_EQ(taps, c.taps) << "a tap " << c.what;
    }
}

TEST(TapInputDetector, APressFromBeforeItWasSwitchedOffIsNoTapAfterwards) {
    TapScene s;
    s.Touch(1, 0, TouchPhase::Began);
    s.engine.Frame();
    s.detector->SetEnabled(false);
    s.engine.Frame();
    s.detector->SetEnabled(true);
    // The lift comes 2 frames after the press, short enough for a tap, so the zero shows that the
    // press was forgotten while the detector was off.
    s.Touch(3, 0, TouchPhase::Ended);
    s.engine.Frame();
    EXPECT_EQ(s.taps, 0);

    s.Touch(4, 0, TouchPhase::Began);
    s.Touch(5, 0, TouchPhase::Ended);
    s.engine.RunFrames(2);
    EXPECT_EQ(s.taps, 1) << "a whole tap after it is back on counts";
}
